// Restores under load: a second process (driver_client marv3-watch) calls
// the printer all the while, and each of its answers must come from one
// whole state; the restores alternate between two snapshots.
// Usage: restore_bench [restores]   (default 1000)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "memoryfile.h"
#include "snapshots.h"

// Handed to posix_spawn, so the client inherits the printer settings made with setenv before it
// starts.
extern char **environ;

namespace {

namespace fs = std::filesystem;

// A file that does not exist yet reads as an empty string, which lets the wait for the client poll
// its report from the start.
std::string text(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the content has left its
// buffer when this returns.
void write(const fs::path &path, const std::string &content)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "restore_bench: %s\n", what.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char **argv)
{
    const int restores = argc > 1 ? std::atoi(argv[1]) : 1000;
    // The process number keeps runs at the same time apart; the removal clears what an earlier
    // process of that number may have left.
    const fs::path folder = fs::temp_directory_path() / ("restore_bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string state = (folder / "state.txt").string();
    const vprinter::SnapshotPlaces places = vprinter::snapshotPlaces(state);

    // Two states a till goes between: idle after a coupon, and a coupon of
    // a hundred items in progress.
    vprinter::FiscalMemory idle = vprinter::freshMemory({});
    // The two states differ in `coo`, 1 here and 2 when selling, as well as in the document state
    // and the items.
    idle.coo = 1;
    idle.coupons = 1;
    vprinter::FiscalMemory selling = idle;
    selling.coo = 2;
    selling.document = vprinter::DocState::ItemSold;
    selling.items.assign(100, {"0000000000086", 100, 0, false});
    fs::create_directories(places.user);
    // The file names, without their ending, are the names restoreSnapshot is given below.
    write(fs::path(places.user) / "idle.state", vprinter::formatMemory(idle));
    write(fs::path(places.user) / "selling.state", vprinter::formatMemory(selling));
    // Puts a state in place before the client starts. An empty string means success. Starting from
    // idle, round 0 restores selling, so every round changes the state.
    if (std::string error = vprinter::restoreSnapshot(state, places, "idle"); !error.empty())
        fail(error);

    const fs::path report = folder / "client.txt";
    const std::string stop = (folder / "stop").string();
    ::setenv("VIRTUAL_PRINTER_STATE", state.c_str(), 1);
    ::setenv("VIRTUAL_PRINTER_TAPE", "", 1);
    ::setenv("VIRTUAL_PRINTER_JOURNAL", "", 1);
    ::setenv("VIRTUAL_PRINTER_CONTROL", "", 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened in the child as its standard output, so this process can follow the report by reading
    // the file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, report.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string client = DRIVER_CLIENT_PATH;
    std::string mode = "marv3-watch";
    std::string stopArg = stop;
    // The argument array wants writable characters and a null at its end, hence the std::string
    // copies and data().
    char *args[] = {client.data(), mode.data(), stopArg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, client.c_str(), &actions, nullptr, args, environ) != 0)
        fail("cannot start " + client);
    posix_spawn_file_actions_destroy(&actions);
    // Connected before the first restore (at most ten seconds).
    for (int tries = 0; text(report).find("ready") == std::string::npos; ++tries) {
        // A thousand waits of 10 ms make the ten seconds.
        if (tries == 1000)
            fail("the client never connected");
        ::usleep(10'000);
    }

    std::vector<double> micros;
    // Room for all the timings is taken beforehand, so the vector does not reallocate between
    // restores.
    micros.reserve(static_cast<std::size_t>(restores));
    for (int round = 0; round < restores; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const std::string error =
            vprinter::restoreSnapshot(state, places, round % 2 ? "idle" : "selling");
        // Taken right after the restore, before the error is looked at, so the check is not in the
        // figure.
        micros.push_back(std::chrono::duration<double, std::micro>(
                             std::chrono::steady_clock::now() - start)
                             .count());
        if (!error.empty())
            fail("restore " + std::to_string(round) + ": " + error);
    }
    // The client was given this path as its signal to stop. Its report is read after waitpid, when
    // its last line is complete.
    write(stop, "");
    int status = 0;
    ::waitpid(pid, &status, 0);

    const std::string output = text(report);
    // Skips the earlier output, such as "ready", and keeps the text from the last "calls " on.
    const std::string last = output.substr(output.rfind("calls "));
    std::istringstream words(last);
    std::string word;
    long calls = 0, refused = 0, first = 0;
    // Labels and numbers alternate: three labels with a number after each, then a fourth label.
    // What is left in the stream is the list of answers seen.
    words >> word >> calls >> word >> refused >> word >> first >> word;
    long foreign = 0;
    // An answer outside these expected ones counts as foreign, a sign of a state that was neither
    // idle nor selling.
    for (std::string seen; words >> seen;)
        if (seen != "1/33" && seen != "2/119" && seen != "register" && seen != "000001" &&
            seen != "000002")
            ++foreign;

    std::sort(micros.begin(), micros.end());
    // Needs the sorted order and at least one timing. The position is cut to a whole number: of
    // 1000 timings the median is at 499 (0.5 * 999 = 499.5) and the 99th percentile at 989.
    const auto at = [&](double q) { return micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
    std::printf("restores: %d, each in %.0f us median, %.0f us at the 99th percentile, %.0f us most\n",
                restores, at(0.5), at(0.99), micros.back());
    std::printf("the other process: %ld calls meanwhile, %ld refused, %ld answers from no "
                "restored state\n",
                calls, refused, foreign);
    fs::remove_all(folder);
    // The exit status is looked at after WIFEXITED, since it has no meaning for a client ended by
    // a signal. Such an end fails the run too.
    return refused == 0 && foreign == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
