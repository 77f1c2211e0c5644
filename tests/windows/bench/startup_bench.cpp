// Start-up to the first painted window of Windows programs, each beside its
// yardstick: a plain Win32 window with one label, or, after --against,
// another yardstick (such as the same window loading what a program's
// manifest asks for).
// A program counts as started when its window is on the screen and it has
// first gone idle waiting for input, which it does only once nothing, its
// first paint included, is left to do. Runs are interleaved so drift hits
// every program alike.
// Usage: startup_bench <runs> <yardstick.exe> <program.exe>...
//                     [--against <yardstick.exe> <program.exe>...]...
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr DWORD kPatienceMs = 30000;

struct Subject {
    std::wstring path;
    std::size_t yardstick;  // the subject its ratio is taken against; itself for a yardstick
    std::vector<double> ms;
};

double elapsedMs(LARGE_INTEGER from, LARGE_INTEGER to)
{
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency);
}

struct Visible {
    DWORD process;
    HWND window = nullptr;
};

BOOL CALLBACK findVisible(HWND hwnd, LPARAM lParam)
{
    auto *find = reinterpret_cast<Visible *>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    RECT area{};
    if (process == find->process && IsWindowVisible(hwnd) && GetWindowRect(hwnd, &area) &&
        area.right > area.left) {
        find->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Milliseconds from creating the process to its first painted window, or -1.
double timeToFirstPaint(const std::wstring &path)
{
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER started, painted;
    QueryPerformanceCounter(&started);
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return -1;
    double ms = -1;
    Visible find{process.dwProcessId};
    if (WaitForInputIdle(process.hProcess, kPatienceMs) == 0) {
        EnumWindows(&findVisible, reinterpret_cast<LPARAM>(&find));
        QueryPerformanceCounter(&painted);
        if (find.window != nullptr)
            ms = elapsedMs(started, painted);
    }
    if (find.window != nullptr)
        PostMessageW(find.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, kPatienceMs) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

std::wstring fileName(const std::wstring &path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_bench <runs> <yardstick.exe> <program.exe>...\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    std::vector<Subject> subjects;
    std::size_t yardstick = 0;
    for (int i = 2; i < argc; ++i) {
        const bool against = std::wstring_view(argv[i]) == L"--against";
        if (against && ++i == argc)
            break;
        if (against || i == 2)
            yardstick = subjects.size();
        subjects.push_back({argv[i], yardstick, {}});
    }

    for (Subject &s : subjects)  // warm the file cache
        timeToFirstPaint(s.path);
    for (int run = 0; run < runs; ++run) {
        for (Subject &s : subjects) {
            const double ms = timeToFirstPaint(s.path);
            if (ms < 0) {
                std::fprintf(stderr, "%ls did not paint a window\n", s.path.c_str());
                return 1;
            }
            s.ms.push_back(ms);
        }
    }

    std::printf("start-up to first painted window under Wine, %d runs each\n", runs);
    // Each run's pair (the program and its yardstick, started one after the
    // other) has a ratio too: their middle half's spread (first to third
    // quartile) shows how far the machine's noise reaches.
    std::printf("%-30s %10s %10s %10s %8s %17s %10s  %s\n", "program", "median ms", "min ms",
                "max ms", "ratio", "pairs q1-q3", "size KiB", "against");
    constexpr double kGoal = 1.05;
    bool met = true;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        const Subject &s = subjects[i];
        const Subject &against = subjects[s.yardstick];
        const double m = median(s.ms);
        const double ratio = m / median(against.ms);
        std::vector<double> pairs;
        for (std::size_t run = 0; run < s.ms.size(); ++run)
            pairs.push_back(s.ms[run] / against.ms[run]);
        std::sort(pairs.begin(), pairs.end());
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExW(s.path.c_str(), GetFileExInfoStandard, &data);
        std::printf("%-30ls %10.1f %10.1f %10.1f %7.2fx %7.2fx-%7.2fx %10lu  %ls\n",
                    fileName(s.path).c_str(), m, *std::min_element(s.ms.begin(), s.ms.end()),
                    *std::max_element(s.ms.begin(), s.ms.end()), ratio,
                    pairs[pairs.size() / 4], pairs[pairs.size() * 3 / 4],
                    static_cast<unsigned long>(data.nFileSizeLow / 1024),
                    fileName(against.path).c_str());
        if (s.yardstick != i)
            met = met && ratio <= kGoal;
    }
    std::printf("goal: each program within %.2fx of its yardstick: %s\n", kGoal,
                met ? "met" : "NOT met");
    return 0;
}
