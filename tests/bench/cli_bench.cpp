// virtual-printer status --json on a printer with a thousand Z
// reductions, each the close of a day with one sale, as the stand-in
// Dllmarv3 really writes them: the command timed in a process of its own
// (as a test script runs it), and its core alone.
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dllmarv3.h"
#include "marv3global.h"
#include "status.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The days run from 2020-01-01 (day 0) to 2022-09-26 (day 999). main checks this same number
// against the reductions read back, so a day must close with exactly one.
constexpr int kDays = 1000;
constexpr int kRuns = 30;

// One sale and the Z reduction, a day each, from 2020-01-01 on.
void makePrinter(const fs::path &folder)
{
    // Files left by an earlier run would add their own reductions to the count that main checks.
    fs::remove_all(folder);
    fs::create_directories(folder);
    ::setenv("VIRTUAL_PRINTER_TAPE", (folder / "tape.txt").c_str(), 1);
    ::setenv("VIRTUAL_PRINTER_JOURNAL", (folder / "journal.txt").c_str(), 1);
    ::setenv("VIRTUAL_PRINTER_STATE", (folder / "state.txt").c_str(), 1);
    ::setenv("VIRTUAL_PRINTER_CONTROL", (folder / "control").c_str(), 1);
    const std::chrono::sys_days first = std::chrono::year{2020} / 1 / 1;
    for (int day = 0; day < kDays; ++day) {
        const std::chrono::year_month_day date{first + std::chrono::days{day}};
        // The text takes 19 characters and its terminator, well within 32.
        char clock[32];
        std::snprintf(clock, sizeof clock, "%04d-%02u-%02uT09:00:00", int(date.year()),
                      unsigned(date.month()), unsigned(date.day()));
        ::setenv("VIRTUAL_PRINTER_CLOCK", clock, 1);
        // Every day is a driver session of its own: the clock is set first, then the reset, then
        // InicializaDLL, and FinalizaDLL ends it before the next date.
        marv3::resetForTests();
        InicializaDLL("COM1");
        // Registered on day 0 only; the other 999 days pay with the same 01 and rely on it still
        // being known, all of them using one state file.
        if (day == 0)
            FormaPagamento("01", "DINHEIRO");
        VendaItem("7891000100103", "CAFE TORRADO 500G", "0001000", "1490", "00", "UN", "2");
        Pagamento("01", "DINHEIRO", "1490", "0");
        FechaCupom("CAIXA 1");
        Relatorio_XZ("1");
        FinalizaDLL();
    }
    marv3::resetForTests();
    // posix_spawn passes this process's environment on, so with these removed the command learns
    // of the folder from --printer alone.
    for (const char *setting : {"VIRTUAL_PRINTER_TAPE", "VIRTUAL_PRINTER_JOURNAL", "VIRTUAL_PRINTER_STATE",
                                "VIRTUAL_PRINTER_CONTROL", "VIRTUAL_PRINTER_CLOCK"})
        ::unsetenv(setting);
}

// The command's wall time, its output to /dev/null.
double runMs(const std::string &program, const fs::path &folder)
{
    std::vector<std::string> args = {program, "--printer", folder.string(), "status", "--json"};
    // These pointers lead into the strings of args, which must therefore stay unchanged and alive
    // until the spawn; the loop takes references because pointers into copies would dangle.
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    // The argument array has no count beside it: the null pointer marks its end.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only descriptor 1 is redirected, so the command's error messages still reach the bench's own
    // standard error.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Started after the arguments and file actions are ready: the time covers creating the
    // process, its whole run and the wait for its end.
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto end = Clock::now();
    posix_spawn_file_actions_destroy(&actions);
    // The exit status means something only after a normal exit, so WIFEXITED is tested first. A
    // failed run ends the bench instead of adding a misleading time.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "virtual-printer status --json failed\n");
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Takes the times by value, so sorting leaves the caller's order alone. There must be at least
// one; with 30 the median is element 15, the upper of the two middle ones.
void report(const char *what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-34s median %6.2f ms, fastest %6.2f ms, slowest %6.2f ms (%zu runs)\n", what,
                times[times.size() / 2], times.front(), times.back(), times.size());
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cli_bench <virtual-printer>\n");
        return 2;
    }
    // The process id keeps benches that run at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("cli-bench-" + std::to_string(::getpid()));
    makePrinter(folder);
    const auto status = vpcli::readStatus(impressora::filesInFolder(folder.string()));
    // Timing a printer with fewer days would give figures that look good and mean nothing, so the
    // count is checked first; -1 in the message stands for no memory read at all.
    if (!status.memory || status.memory->reductions != kDays) {
        std::fprintf(stderr, "the printer was not made: %d reductions\n",
                     status.memory ? status.memory->reductions : -1);
        return 1;
    }
    std::printf("a printer with %d Z reductions: tape %.1f MB, journal %.1f MB, %zu calls, %zu documents\n",
                status.memory->reductions, double(fs::file_size(folder / "tape.txt")) / 1e6,
                double(fs::file_size(folder / "journal.txt")) / 1e6, status.calls, status.documents);

    std::vector<double> command, core;
    runMs(argv[1], folder);  // the program's pages in the cache, as in a test's second call
    // Command and core take turns, so a slow spell of the machine weighs on both sets of times.
    for (int run = 0; run < kRuns; ++run) {
        command.push_back(runMs(argv[1], folder));
        const auto start = Clock::now();
        // The files are read afresh in every round, as the command has to do, so the gap between
        // the two medians is roughly the cost of a separate process.
        const std::string json = vpcli::statusJson(vpcli::readStatus(impressora::filesInFolder(folder.string())));
        core.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (json.empty())
            return 1;
    }
    report("virtual-printer status --json", command);
    report("its core alone (read, JSON)", core);
    fs::remove_all(folder);
    return 0;
}
