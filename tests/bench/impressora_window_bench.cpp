// The virtual printer's window, measured as its users meet it:
// - from a driver's write to the window showing it: a tape line appended
//   (as the driver appends it) until the paper has taken it in and painted,
//   the window woken by the change watch alone;
// - idle: the window's processor time over 10 s with nothing changing;
// - a tape of a million lines and a journal of a million calls: the time
//   from opening until the newest lines are painted, and the resident memory.
// Usage: impressora_window_bench [writes] [tape lines] [journal calls]
//        (default 200 1000000 1000000)
//        impressora_window_bench year: only a year of a busy shop, a tape
//        of ten million lines and a journal of ten million calls
//        impressora_window_bench year FOLDER: the same, the folder made
//        there unless it already holds a tape and a journal, and kept
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "files.h"
#include "largeprinter.h"
#include "paperview.h"
#include "printerfolder.h"
#include "mainwindow.h"

namespace {

namespace fs = std::filesystem;
using impressora::qt::MainWindow;

double processMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::size_t(p * double(values.size() - 1) + 0.5)];
}

// Runs the window's events until `done`, or for at most `limitMs`.
template <class Done>
bool runUntil(const Done &done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

std::size_t linesIn(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    std::size_t lines = 0;
    while (in.read(block.data(), std::streamsize(block.size())) || in.gcount() > 0)
        lines += std::size_t(std::count(block.begin(), block.begin() + in.gcount(), '\n'));
    return lines;
}

int latency(const fs::path &folder, int writes)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    MainWindow window;
    window.open(impressora::filesInFolder(folder.string()));
    window.resize(1200, 800);
    window.show();
    QCoreApplication::processEvents();

    fiscal::os::AppendFile tape;
    if (!tape.open((folder / "tape.txt").string()).empty())
        return 1;
    std::vector<double> ms;
    for (int i = 0; i < writes; ++i) {
        const std::size_t before = window.session()->tape().lineCount();
        QElapsedTimer clock;
        clock.start();
        tape.appendLine("LINHA " + std::to_string(i));
        if (!runUntil([&] { return window.session()->tape().lineCount() > before; }, 5000)) {
            std::fprintf(stderr, "write %d was never shown\n", i);
            return 1;
        }
        QCoreApplication::processEvents();  // the paint it asked for
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("write to window: %d writes, median %.2f ms, 95th percentile %.2f ms, longest %.2f ms\n",
                writes, percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1));

    // Nothing changes now: what the window spends waiting.
    const double before = processMs();
    QTimer::singleShot(10000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    std::printf("idle: %.2f ms of processor time over 10 s\n", processMs() - before);
    return 0;
}

int large(const fs::path &folder, std::size_t tapeLines, std::size_t calls, bool reuse = false)
{
    if (!reuse || !fs::exists(folder / "tape.txt") || !fs::exists(folder / "journal.txt"))
        bench::makeLargePrinter(folder, tapeLines, calls);
    tapeLines = linesIn(folder / "tape.txt");  // whole sales: a few more than asked
    calls = linesIn(folder / "journal.txt");   // the stand-in's: one line a call
    const long rssBefore = bench::residentKb();
    QElapsedTimer clock;
    clock.start();
    MainWindow window;
    window.open(impressora::filesInFolder(folder.string()));
    window.resize(1200, 800);
    window.show();
    const bool read = runUntil(
        [&] {
            return window.session()->tape().lineCount() == tapeLines &&
                   window.session()->calls().count() == calls;
        },
        60000);
    QCoreApplication::processEvents();  // the newest lines painted
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!read || !window.paper().following()) {
        std::fprintf(stderr, "the newest lines were not shown\n");
        return 1;
    }
    std::printf("large: %zu tape lines (%.1f MB), %zu calls (%.1f MB): newest shown after %.0f ms\n",
                tapeLines, double(fs::file_size(folder / "tape.txt")) / 1e6,
                calls,
                double(fs::file_size(folder / "journal.txt")) / 1e6, ms);
    std::printf("resident memory: %.1f MB (%.1f MB more than before opening, %.1f MB at most)\n",
                double(bench::residentKb()) / 1024,
                double(bench::residentKb() - rssBefore) / 1024,
                double(bench::peakResidentKb()) / 1024);
    return 0;
}

// A tape of one line of `megabytes` (a file that is not a tape): the
// processor time from opening until the paper has it and has painted, and
// over the second after it.
int longLine(const fs::path &folder, std::size_t megabytes)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        std::ofstream tape(folder / "tape.txt", std::ios::binary);
        const std::string part(1 << 20, 'X');
        for (std::size_t i = 0; i < megabytes; ++i)
            tape << part;
        tape << '\n';
    }
    const double before = processMs();
    MainWindow window;
    window.open(impressora::filesInFolder(folder.string()));
    window.resize(1200, 800);
    window.show();
    std::uint64_t shown = 0;
    const bool read = runUntil(
        [&] {
            const impressora::Tape &tape = window.session()->tape();
            const std::size_t last = tape.lineCount() - 1;
            shown = tape.lineCount() == 0 ? 0 : tape.offsetOfLine(last) + tape.line(last).size() + 1;
            return shown == fs::file_size(folder / "tape.txt");
        },
        300000);
    QCoreApplication::processEvents();  // its paint
    const double openMs = processMs() - before;
    const double idleFrom = processMs();
    QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    if (!read) {
        std::fprintf(stderr, "the line of %zu MB was not read\n", megabytes);
        return 1;
    }
    std::printf("one line of %zu MB: %.0f ms of processor time until shown, %.0f ms over the second after\n",
                megabytes, openMs, processMs() - idleFrom);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fs::path folder = fs::temp_directory_path() / "impressora_window_bench";
    if (argc > 2 && std::string_view(argv[1]) == "year")
        return large(argv[2], 10'000'000, 10'000'000, true);
    if (argc > 1 && std::string_view(argv[1]) == "year") {
        const int failed = large(folder / "large", 10'000'000, 10'000'000);
        fs::remove_all(folder);
        return failed;
    }
    const int writes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const std::size_t tapeLines = argc > 2 ? std::stoul(argv[2]) : 1'000'000;
    const std::size_t calls = argc > 3 ? std::stoul(argv[3]) : 1'000'000;
    int failed = latency(folder / "latency", writes);
    failed |= large(folder / "large", tapeLines, calls);
    for (const std::size_t megabytes : {1, 10, 100})
        failed |= longLine(folder / "long", megabytes);
    fs::remove_all(folder);
    return failed;
}
