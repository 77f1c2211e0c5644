// The virtual printer window's core over large files: a tape of a million
// lines and a journal of a million calls, made by repeating what the
// stand-in driver really writes for the panel's whole sale. Measures the
// time until the newest lines are read (every part of both files taken, as
// the window does before it shows the end) and the resident memory then.
// Usage: impressora_bench [tape lines] [journal calls]   (default 1000000 1000000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dllmarv3.h"
#include "marv3global.h"
#include "printerview.h"

namespace {

namespace fs = std::filesystem;

std::string text(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Resident memory in kB: now and at its highest.
long statusField(const char *field)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field))
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// The stand-in's own tape and journal of one whole sale.
void recordSale(const fs::path &folder)
{
    ::setenv("VIRTUAL_PRINTER_TAPE", (folder / "tape.txt").c_str(), 1);
    ::setenv("VIRTUAL_PRINTER_JOURNAL", (folder / "journal.txt").c_str(), 1);
    ::setenv("VIRTUAL_PRINTER_STATE", (folder / "state.txt").c_str(), 1);
    ::setenv("VIRTUAL_PRINTER_CONTROL", (folder / "control").c_str(), 1);
    ::setenv("VIRTUAL_PRINTER_JOURNAL_TIMES", "1", 1);
    marv3::resetForTests();
    const std::string description = "ACCELERATOR/AMAR/8,5/UNIS" + std::string(37, '.');
    InicializaDLL("COM1");
    CargaAliquota("01", "1200");
    FormaPagamento("01", "CHEQUE");
    VendaItem("0000000000086", description.c_str(), "0001000", "10", "00", "UN", "1");
    VendaItem("0000000000087", description.c_str(), "0002000", "10", "00", "UN", "1");
    Pagamento("01", "Dinheiro", "0980", "1");
    FechaCupom("OPERADOR");
    AvancaLinhas("03");
    char buffer[26];
    std::memset(buffer, ' ', 25);
    buffer[25] = '\0';
    LeRegistrador("18", buffer);
    EmiteVinculado(buffer, "01");
    Relatorio_XZ("0");
    FinalizaDLL();
    marv3::resetForTests();
}

// The journal's lines again, their tape notes moved on by `shift` bytes.
std::string shifted(const std::string &journal, std::uint64_t shift)
{
    std::string out;
    std::size_t at = 0;
    while (true) {
        const auto note = journal.find("[tape ", at);
        if (note == std::string::npos)
            break;
        const std::size_t from = note + 6;
        const std::size_t dash = journal.find('-', from);
        const std::size_t end = journal.find_first_of(";]", dash);
        out.append(journal, at, from - at);
        out += std::to_string(std::stoull(journal.substr(from, dash - from)) + shift) + "-" +
               std::to_string(std::stoull(journal.substr(dash + 1, end - dash - 1)) + shift);
        at = end;
    }
    out.append(journal, at);
    return out;
}

std::size_t lines(const std::string &text)
{
    std::size_t count = 0;
    for (char c : text)
        count += c == '\n';
    return count;
}

}  // namespace

int main(int argc, char **argv)
{
    const std::size_t tapeLines = argc > 1 ? std::stoul(argv[1]) : 1'000'000;
    const std::size_t journalCalls = argc > 2 ? std::stoul(argv[2]) : 1'000'000;
    const fs::path folder = fs::temp_directory_path() / "impressora_bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "sale");
    recordSale(folder / "sale");
    const std::string saleTape = text(folder / "sale" / "tape.txt");
    const std::string saleJournal = text(folder / "sale" / "journal.txt");
    const std::size_t saleTapeLines = lines(saleTape), saleCalls = lines(saleJournal);

    fs::create_directories(folder / "printer");
    {
        std::ofstream tape(folder / "printer" / "tape.txt", std::ios::binary);
        for (std::size_t done = 0; done < tapeLines; done += saleTapeLines)
            tape << saleTape;
        std::ofstream journal(folder / "printer" / "journal.txt", std::ios::binary);
        std::uint64_t shift = 0;
        for (std::size_t done = 0; done < journalCalls; done += saleCalls) {
            journal << shifted(saleJournal, shift);
            shift += saleTape.size();
        }
    }
    fs::copy_file(folder / "sale" / "state.txt", folder / "printer" / "state.txt");

    const long before = statusField("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    viewer::PrinterView view(viewer::filesInFolder((folder / "printer").string()));
    std::size_t parts = 0;
    while (view.refresh().more)
        ++parts;
    const auto loaded = std::chrono::steady_clock::now();
    // What the window then shows first: the newest lines and calls.
    const viewer::Tape &tape = view.tape();
    std::size_t shown = 0;
    for (std::size_t i = tape.lineCount() > 60 ? tape.lineCount() - 60 : 0; i < tape.lineCount(); ++i)
        shown += tape.line(i).size();
    for (std::size_t i = view.calls().count() > 40 ? view.calls().count() - 40 : 0;
         i < view.calls().count(); ++i)
        shown += view.calls().row(i, 0).arguments.size();
    const auto newest = std::chrono::steady_clock::now();
    const long after = statusField("VmRSS:");

    // One more line written: how long the core takes to take it in.
    {
        std::ofstream tapeFile(folder / "printer" / "tape.txt", std::ios::binary | std::ios::app);
        tapeFile << "uma linha a mais\n";
    }
    const auto appendStart = std::chrono::steady_clock::now();
    const viewer::Refreshed refreshed = view.refresh();
    const auto appendEnd = std::chrono::steady_clock::now();

    using ms = std::chrono::duration<double, std::milli>;
    std::printf("tape: %zu lines (%.1f MB), %zu documents\n", tape.lineCount(),
                double(fs::file_size(folder / "printer" / "tape.txt")) / 1e6, tape.documentCount());
    std::printf("journal: %zu calls (%.1f MB)\n", view.calls().count(),
                double(fs::file_size(folder / "printer" / "journal.txt")) / 1e6);
    std::printf("read in %zu parts: %.0f ms; newest shown %.1f ms later (%zu bytes)\n", parts + 1,
                ms(loaded - start).count(), ms(newest - loaded).count(), shown);
    std::printf("resident memory: %.1f MB more (%.1f MB in all, %.1f MB at most)\n",
                double(after - before) / 1024, double(after) / 1024,
                double(statusField("VmHWM:")) / 1024);
    std::printf("one appended line taken in %.2f ms (%s)\n", ms(appendEnd - appendStart).count(),
                refreshed.tape ? "seen" : "NOT SEEN");
    fs::remove_all(folder);
    return refreshed.tape ? 0 : 1;
}
