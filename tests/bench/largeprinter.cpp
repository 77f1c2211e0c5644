/*
 * Builds a printer folder of any size from one real sale, and measures this process's memory and
 * processor time for the benches. The sale is recorded by calling the driver with its files
 * directed to a subfolder; its tape is then repeated as it is, while each journal copy has its
 * tape positions moved to match. The settings are process-wide environment variables, removed
 * again after the recording. The measuring functions have one version for Windows and one for
 * systems with /proc.
 */
#include "largeprinter.h"

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "dllmarv3.h"
#include "marv3global.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

void setSetting(const char *name, const std::string &value)
{
#ifdef _WIN32
    ::_putenv_s(name, value.c_str());  // empty: removed
#else
    // Setting an empty value would leave the variable present here, whereas on Windows it removes
    // it; unsetenv makes both alike.
    if (value.empty())
        ::unsetenv(name);
    else
        ::setenv(name, value.c_str(), 1);
#endif
}

// The stand-in's own tape and journal of one whole sale.
void recordSale(const fs::path &folder)
{
    setSetting("VIRTUAL_PRINTER_TAPE", (folder / "tape.txt").string());
    setSetting("VIRTUAL_PRINTER_JOURNAL", (folder / "journal.txt").string());
    setSetting("VIRTUAL_PRINTER_STATE", (folder / "state.txt").string());
    setSetting("VIRTUAL_PRINTER_CONTROL", (folder / "control").string());
    setSetting("VIRTUAL_PRINTER_JOURNAL_TIMES", "1");
    // The settings are in place before the reset and the first call, so the whole sale is recorded
    // under them.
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
    // A field of 25 blanks and a terminator. EmiteVinculado is given what LeRegistrador leaves in
    // it, so the two calls must keep this order.
    char buffer[26];
    std::memset(buffer, ' ', 25);
    buffer[25] = '\0';
    LeRegistrador("18", buffer);
    EmiteVinculado(buffer, "01");
    Relatorio_XZ("0");
    FinalizaDLL();
    marv3::resetForTests();
    for (const char *setting : {"VIRTUAL_PRINTER_TAPE", "VIRTUAL_PRINTER_JOURNAL", "VIRTUAL_PRINTER_STATE",
                                "VIRTUAL_PRINTER_CONTROL", "VIRTUAL_PRINTER_JOURNAL_TIMES"})
        setSetting(setting, "");
}

// The journal's lines again, their tape notes moved on by `shift` bytes.
std::string shifted(const std::string &journal, std::uint64_t shift)
{
    // With a shift of 500, "[tape 0-120]" becomes "[tape 500-620]". Text outside the two numbers
    // is copied unchanged.
    std::string out;
    std::size_t at = 0;
    while (true) {
        const auto note = journal.find("[tape ", at);
        if (note == std::string::npos)
            break;
        // Skips the six characters of "[tape ". Digits, a dash and digits must follow, up to a
        // semicolon or bracket, since stoull throws where it finds no number.
        const std::size_t from = note + 6;
        const std::size_t dash = journal.find('-', from);
        const std::size_t end = journal.find_first_of(";]", dash);
        out.append(journal, at, from - at);
        out += std::to_string(std::stoull(journal.substr(from, dash - from)) + shift) + "-" +
               std::to_string(std::stoull(journal.substr(dash + 1, end - dash - 1)) + shift);
        // Resumes at the closing character, which is copied along with the text before the next
        // note.
        at = end;
    }
    // What follows the last note, or the whole journal if it has none.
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

// Binary mode keeps the string's size equal to the file's bytes, which the journal's shift depends
// on. A file that cannot be opened gives an empty string.
std::string textOf(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

#ifdef _WIN32
namespace {
PROCESS_MEMORY_COUNTERS memoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters{};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}
}  // namespace

long residentKb() { return long(memoryCounters().WorkingSetSize / 1024); }

double processorMs()
{
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    // A FILETIME comes in two 32-bit halves; joined, they count 100 ns ticks, so 25,000,000 ticks
    // come to 2500 ms.
    const auto ticks = [](FILETIME t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(ticks(kernel) + ticks(user)) / 1e4;  // 100 ns ticks
}
long peakResidentKb() { return long(memoryCounters().PeakWorkingSetSize / 1024); }
#else
namespace {
// The field is given with its colon. For "VmRSS:    1234 kB" atol skips the blanks and stops at
// the unit, giving 1234; -1 means that no line matched.
long statusField(const char *field)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field))
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}
}  // namespace

long residentKb() { return statusField("VmRSS:"); }
long peakResidentKb() { return statusField("VmHWM:"); }

// Here clock counts the processor time of all the process's threads; on Windows it follows elapsed
// time, so it could not serve there.
double processorMs() { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; }
#endif

void makeLargePrinter(const fs::path &folder, std::size_t tapeLines, std::size_t journalCalls)
{
    fs::remove_all(folder);
    fs::create_directories(folder / "sale");
    recordSale(folder / "sale");
    const std::string saleTape = textOf(folder / "sale" / "tape.txt");
    const std::string saleJournal = textOf(folder / "sale" / "journal.txt");
    // Both counts must be above zero, as the loops below advance by them.
    const std::size_t saleTapeLines = lines(saleTape), saleCalls = lines(saleJournal);

        {
        std::ofstream tape(folder / "tape.txt", std::ios::binary);
        // Only whole sales are written, so the total is rounded up: if a sale had 60 lines, a
        // million asked for would give 16,667 copies and 1,000,020 lines.
        for (std::size_t done = 0; done < tapeLines; done += saleTapeLines)
            tape << saleTape;
        std::ofstream journal(folder / "journal.txt", std::ios::binary);
        std::uint64_t shift = 0;
        for (std::size_t done = 0; done < journalCalls; done += saleCalls) {
            journal << shifted(saleJournal, shift);
            // Copy n of the sale starts n times the sale's size into the tape, so the shift grows
            // by that size after each one.
            shift += saleTape.size();
        }
    }
    // The state remains that of a single sale, however often the tape repeats it.
    fs::copy_file(folder / "sale" / "state.txt", folder / "state.txt");

    fs::remove_all(folder / "sale");
}

}  // namespace bench
