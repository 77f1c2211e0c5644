// The virtual printer's Win32 window, measured as on Linux (the window in
// this process, woken by its folders' change handles alone):
// - from a driver's write to the window showing it: a tape line appended
//   until the paper has taken it in and painted;
// - idle: the window's processor time over 10 s with nothing changing;
// - a tape of a million lines and a journal of a million calls: the time
//   from opening until the newest lines are painted, and the resident memory.
// Usage: impressora_window_bench [writes] [tape lines] [journal calls]
//        (default 200 1000000 1000000)
//        impressora_window_bench year: only a year of a busy shop, a tape
//        of ten million lines and a journal of ten million calls
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "changeloop.h"
#include "files.h"
#include "largeprinter.h"
#include "printerfolder.h"
#include "mainwindow.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using impressora::ChangeWatch;
using impressora::win32::MainWindow;

double processMs()
{
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(ticks(kernel) + ticks(user)) / 1e4;  // 100 ns ticks
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::size_t(p * double(values.size() - 1) + 0.5)];
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the window's messages and change handles, as its own loop does,
// until `done`, or for at most `limitMs`.
template <class Done>
bool runUntil(MainWindow &window, const Done &done, DWORD limitMs)
{
    const auto start = Clock::now();
    while (!done()) {
        if (msSince(start) > limitMs)
            return false;
        const long wait = window.waitMilliseconds();
        const auto woke = window.changeWatch().waitOrMessage(
            wait == ChangeWatch::kNoEnd ? 50 : std::min(wait, 50L));
        if (woke == ChangeWatch::Woke::Change) {
            window.changed();
        } else if (woke == ChangeWatch::Woke::Timeout) {
            if (wait != ChangeWatch::kNoEnd)
                window.refresh();
        } else {
            MSG message;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
        }
    }
    ::UpdateWindow(window.handle());  // the paint it asked for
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

void CALLBACK quitNow(HWND, UINT, UINT_PTR, DWORD) { ::PostQuitMessage(0); }

int latency(HINSTANCE instance, const fs::path &folder, int writes)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    MainWindow window(instance, impressora::filesInFolder(folder.string()));
    window.show(SW_SHOWNORMAL);
    runUntil(window, [] { return true; }, 0);

    fiscal::os::AppendFile tape;
    if (!tape.open((folder / "tape.txt").string()).empty())
        return 1;
    std::vector<double> ms;
    for (int i = 0; i < writes; ++i) {
        const std::size_t before = window.session()->tape().lineCount();
        const auto start = Clock::now();
        tape.appendLine("LINHA " + std::to_string(i));
        if (!runUntil(window, [&] { return window.session()->tape().lineCount() > before; }, 5000)) {
            std::fprintf(stderr, "write %d was never shown\n", i);
            return 1;
        }
        ms.push_back(msSince(start));
    }
    std::printf("write to window: %d writes, median %.2f ms, 95th percentile %.2f ms, longest %.2f ms\n",
                writes, percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1));

    // Nothing changes now: what the window spends in its own loop.
    const double before = processMs();
    ::SetTimer(nullptr, 0, 10000, quitNow);
    impressora::win32::runChangeLoop(window);
    std::printf("idle: %.2f ms of processor time over 10 s\n", processMs() - before);
    return 0;
}

int large(HINSTANCE instance, const fs::path &folder, std::size_t tapeLines, std::size_t calls)
{
    bench::makeLargePrinter(folder, tapeLines, calls);
    tapeLines = linesIn(folder / "tape.txt");  // whole sales: a few more than asked
    calls = linesIn(folder / "journal.txt");   // the stand-in's: one line a call
    const long before = bench::residentKb();
    const auto start = Clock::now();
    MainWindow window(instance, impressora::filesInFolder(folder.string()));
    window.show(SW_SHOWNORMAL);
    const bool read = runUntil(
        window,
        [&] {
            return window.session()->tape().lineCount() == tapeLines &&
                   window.session()->calls().count() == calls;
        },
        120000);
    const double ms = msSince(start);
    if (!read) {
        std::fprintf(stderr, "the newest lines were not shown\n");
        return 1;
    }
    std::printf("large: %zu tape lines (%.1f MB), %zu calls (%.1f MB): newest shown after %.0f ms\n",
                tapeLines, double(fs::file_size(folder / "tape.txt")) / 1e6, calls,
                double(fs::file_size(folder / "journal.txt")) / 1e6, ms);
    std::printf("resident memory: %.1f MB (%.1f MB more than before opening, %.1f MB at most)\n",
                double(bench::residentKb()) / 1024, double(bench::residentKb() - before) / 1024,
                double(bench::peakResidentKb()) / 1024);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&controls);
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    const fs::path folder = fs::temp_directory_path() / "impressora_window_bench";
    std::error_code ignored;
    if (argc > 1 && std::wstring_view(argv[1]) == L"year") {
        const int failed = large(instance, folder / "large", 10'000'000, 10'000'000);
        fs::remove_all(folder, ignored);
        return failed;
    }
    const int writes = argc > 1 ? std::max(1, _wtoi(argv[1])) : 200;
    const std::size_t tapeLines = argc > 2 ? std::size_t(_wtoi(argv[2])) : 1'000'000;
    const std::size_t calls = argc > 3 ? std::size_t(_wtoi(argv[3])) : 1'000'000;
    int failed = latency(instance, folder / "latency", writes);
    failed |= large(instance, folder / "large", tapeLines, calls);
    fs::remove_all(folder, ignored);
    return failed;
}
