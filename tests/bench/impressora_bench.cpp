// The virtual printer window's core over large files: a tape of a million
// lines and a journal of a million calls, made by repeating what the
// stand-in driver really writes for the panel's whole sale. Measures the
// time until the newest lines are read (every part of both files taken, as
// the window does before it shows the end) and the resident memory then.
// Usage: impressora_bench [tape lines] [journal calls]   (default 1000000 1000000)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "largeprinter.h"
#include "session.h"

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    const std::size_t tapeLines = argc > 1 ? std::stoul(argv[1]) : 1'000'000;
    const std::size_t journalCalls = argc > 2 ? std::stoul(argv[2]) : 1'000'000;
    const fs::path folder = fs::temp_directory_path() / "impressora_bench";
    bench::makeLargePrinter(folder / "printer", tapeLines, journalCalls);

    const long before = bench::residentKb();
    const double processorStart = bench::processorMs();
    const auto start = std::chrono::steady_clock::now();
    impressora::Session view(impressora::filesInFolder((folder / "printer").string()));
    std::size_t parts = 0;
    while (view.refresh().more)
        ++parts;
    const auto loaded = std::chrono::steady_clock::now();
    // What the window then shows first: the newest lines and calls.
    const impressora::Tape &tape = view.tape();
    std::size_t shown = 0;
    for (std::size_t i = tape.lineCount() > 60 ? tape.lineCount() - 60 : 0; i < tape.lineCount(); ++i)
        shown += tape.line(i).size();
    for (std::size_t i = view.calls().count() > 40 ? view.calls().count() - 40 : 0;
         i < view.calls().count(); ++i)
        shown += view.calls().row(i, 0).arguments.size();
    const auto newest = std::chrono::steady_clock::now();
    const double processorNewest = bench::processorMs();
    const long after = bench::residentKb();

    // One more line written: how long the core takes to take it in.
    {
        std::ofstream tapeFile(folder / "printer" / "tape.txt", std::ios::binary | std::ios::app);
        tapeFile << "uma linha a mais\n";
    }
    const auto appendStart = std::chrono::steady_clock::now();
    const impressora::Refreshed refreshed = view.refresh();
    const auto appendEnd = std::chrono::steady_clock::now();

    using ms = std::chrono::duration<double, std::milli>;
    std::printf("tape: %zu lines (%.1f MB), %zu documents\n", tape.lineCount(),
                double(fs::file_size(folder / "printer" / "tape.txt")) / 1e6, tape.documentCount());
    std::printf("journal: %zu calls (%.1f MB)\n", view.calls().count(),
                double(fs::file_size(folder / "printer" / "journal.txt")) / 1e6);
    std::printf("read in %zu parts: %.0f ms; newest shown %.1f ms later (%zu bytes); "
                "processor time to then %.0f ms\n",
                parts + 1, ms(loaded - start).count(), ms(newest - loaded).count(), shown,
                processorNewest - processorStart);
    std::printf("resident memory: %.1f MB more (%.1f MB in all, %.1f MB at most)\n",
                double(after - before) / 1024, double(after) / 1024,
                double(bench::peakResidentKb()) / 1024);
    std::printf("one appended line taken in %.2f ms (%s)\n", ms(appendEnd - appendStart).count(),
                refreshed.tape ? "seen" : "NOT SEEN");
    fs::remove_all(folder);
    return refreshed.tape ? 0 : 1;
}
