// What driver-replay costs: the same calls made by a plain C loop and by the
// replay (its journal read, each call prepared, made under the fault guard
// on its driver thread and compared), against the stand-in with its files
// off; and --stats over a journal of a million calls, in a process of its
// own, with its time and peak memory.
// Usage: replay_bench [calls] [stats calls]   (default 200000 1000000)
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dllmarv3.h"
#include "driverlibrary.h"
#include "replayer.h"
#include "report.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

struct Driver {
    decltype(&InicializaDLL) inicializa;
    decltype(&EstadoImpressora) estado;
    decltype(&LeSensor) sensor;
    decltype(&AbreGaveta) gaveta;
    decltype(&LeRegistrador) registrador;
};

// A copy of the stand-in of its own, loaded with the files the settings
// name now.
Driver load(const fs::path &folder, const char *name)
{
    fs::create_directories(folder / name);
    const fs::path copy = folder / name / "libDllmarv3.so";
    fs::copy_file(fs::path(STAND_IN_DIR) / "libDllmarv3.so", copy);
    void *library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "replay_bench: %s\n", dlerror());
        std::exit(1);
    }
    auto bound = [&](const char *function) { return dlsym(library, function); };
    return {reinterpret_cast<decltype(&InicializaDLL)>(bound("InicializaDLL")),
            reinterpret_cast<decltype(&EstadoImpressora)>(bound("EstadoImpressora")),
            reinterpret_cast<decltype(&LeSensor)>(bound("LeSensor")),
            reinterpret_cast<decltype(&AbreGaveta)>(bound("AbreGaveta")),
            reinterpret_cast<decltype(&LeRegistrador)>(bound("LeRegistrador"))};
}

// The calls both sides make: a connect, then rounds of four.
void makeCalls(const Driver &driver, int calls)
{
    char buffer[DLLMARV3_REGISTER_SIZE];
    driver.inicializa("COM1");
    for (int i = 1; i < calls; ++i) {
        switch (i % 4) {
        case 0: driver.estado(); break;
        case 1: driver.sensor("2"); break;
        case 2: driver.gaveta(); break;
        case 3: driver.registrador("18", buffer); break;
        }
    }
}

double seconds(std::chrono::steady_clock::duration took)
{
    return std::chrono::duration<double>(took).count();
}

// The processor time of this whole process, which the machine's other
// work does not stretch as it does the wall clock.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A tap-style journal of `calls` calls, times and durations in it.
void writeBigJournal(const fs::path &path, int calls)
{
    std::ofstream out(path, std::ios::binary);
    const char *const rounds[] = {"EstadoImpressora()", "LeSensor(\"2\")", "AbreGaveta()",
                                  "VendaItem(\"0000000000086\", \"Café\", \"0001000\", \"0980\", \"01\", \"UN\", \"2\")"};
    for (int i = 0; i < calls; ++i) {
        const int ms = i % 86400000;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d 4711 ", ms / 3600000, ms / 60000 % 60,
                      ms / 1000 % 60, ms % 1000);
        const char *call = rounds[i % 4];
        out << stamp << call << " ...\n"
            << stamp << call << " = " << (i % 97 == 0 ? 87 : 33) << " [" << (i % 1000) << "."
            << (i % 7) << "00 ms]\n";
    }
}

}  // namespace

int main(int argc, char **argv)
{
    const int calls = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int statsCalls = argc > 2 ? std::atoi(argv[2]) : 1000000;
    char pattern[] = "/tmp/replay-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    const fs::path folder = pattern;
    for (const char *off : {"VIRTUAL_PRINTER_STATE", "VIRTUAL_PRINTER_TAPE", "VIRTUAL_PRINTER_CONTROL"})
        setenv(off, "", 1);
    unsetenv("VIRTUAL_PRINTER_JOURNAL_TIMES");

    // First, while this process is small: a child's peak memory counts
    // what its parent held when it started.
    const fs::path big = folder / "big.txt";
    writeBigJournal(big, statsCalls);
    std::string replayPath = REPLAY_PATH, flag = "--stats", bigPath = big.string();
    char *args[] = {replayPath.data(), flag.data(), bigPath.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&child, REPLAY_PATH, &actions, nullptr, args, environ) != 0)
        return 1;
    int wstatus = 0;
    struct rusage usage {};
    wait4(child, &wstatus, 0, &usage);
    const double statsTook = seconds(std::chrono::steady_clock::now() - start);
    std::printf("--stats over a journal of %d calls (%.0f MB): %.2f s (goal: under 2 s), "
                "peak memory %.1f MB%s\n",
                statsCalls, double(fs::file_size(big)) / 1e6, statsTook, usage.ru_maxrss / 1024.0,
                WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0 ? "" : " (it failed)");

    // The stand-in records the calls it answers: the journal to replay.
    const fs::path journal = folder / "journal.txt";
    setenv("VIRTUAL_PRINTER_JOURNAL", journal.c_str(), 1);
    makeCalls(load(folder, "record"), calls);
    setenv("VIRTUAL_PRINTER_JOURNAL", "", 1);

    const Driver loop = load(folder, "loop");
    start = std::chrono::steady_clock::now();
    double cpu = processorSeconds();
    makeCalls(loop, calls);
    const double direct = seconds(std::chrono::steady_clock::now() - start);
    const double directCpu = processorSeconds() - cpu;

    load(folder, "replay");
    replay::Options options;
    options.journal = journal.string();
    options.driver = (folder / "replay/libDllmarv3.so").string();
    std::string error;
    // Reading the journal, once, apart from making its calls.
    start = std::chrono::steady_clock::now();
    cpu = processorSeconds();
    auto replayable = replay::loadJournal(options.journal, error);
    const double readCpu = processorSeconds() - cpu;
    const auto library = replay::loadLibrary(options.driver, error);
    if (!replayable || !library || replay::bind(*replayable, *library)) {
        std::fprintf(stderr, "replay_bench: %s\n", error.c_str());
        return 1;
    }
    std::FILE *out = std::fopen("/dev/null", "w");
    const auto report = replay::textReport(out);
    start = std::chrono::steady_clock::now();
    cpu = processorSeconds();
    const int status = replay::replay(*replayable, options, *report);
    const double replayed = seconds(std::chrono::steady_clock::now() - start);
    const double replayedCpu = processorSeconds() - cpu;
    std::fclose(out);
    if (status != 0)
        std::fprintf(stderr, "replay_bench: the replay answered %d (expected 0: all the same)\n", status);

    std::printf("%d Dllmarv3 calls against the stand-in, its files off:\n", calls);
    std::printf("                  processor      wall clock   (us/call)\n");
    std::printf("  C loop          %9.3f   %9.3f\n", directCpu * 1e6 / calls, direct * 1e6 / calls);
    std::printf("  driver-replay   %9.3f   %9.3f   (its journal read before: %.3f)\n",
                replayedCpu * 1e6 / calls, replayed * 1e6 / calls, readCpu * 1e6 / calls);
    std::printf("  ratio           %9.2fx  %9.2fx  (goal: within 1.2x)\n", replayedCpu / directCpu,
                replayed / direct);

    fs::remove_all(folder);
    return 0;
}
