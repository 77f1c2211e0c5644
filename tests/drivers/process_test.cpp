// The state file between processes: a second process continues where the
// first stopped, a process killed at any instant leaves the state of its
// last answered command, and two processes selling on one file neither
// lose nor double a COO. The processes are the driver_client helper,
// reporting each answered command on a pipe.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dllmarv3.h"
#include "driverenv.h"
#include "memoryfile.h"
#include "snapshots.h"

namespace {

using vprinter::test::DriverFiles;

// A running driver_client whose standard output is a pipe to us.
class Client {
public:
    // Starts the client with its output on the writing end of a pipe. `args` is a copy because
    // execv wants writable strings. If the program cannot be started the child ends with 127,
    // which exitedWell() refuses.
    explicit Client(std::vector<std::string> args)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            // The pointers lead into `args`, which lives until execv replaces the process; the
            // list must end in a null pointer.
            std::vector<char *> argv;
            argv.push_back(const_cast<char *>(DRIVER_CLIENT_PATH));
            for (std::string &arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(DRIVER_CLIENT_PATH, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        // Our copy of the writing end is closed by now; kept open, it would stop read() from ever
        // seeing the end of the output, and allLines() would hang.
        m_fd = fds[0];
    }
    // A failed ASSERT can leave a test with its client still running. The kill comes before the
    // wait, as a client in an endless loop would not end by itself. After wait() m_pid is -1, so a
    // process already collected is not signalled.
    ~Client()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // The next whole line, or false at the end of the output.
    bool readLine(std::string &line)
    {
        while (true) {
            // One read may bring several lines or part of one. From "1 0 0 1\n1 0" the first line
            // is returned and "1 0" stays in m_buffer for the next call.
            if (const auto newline = m_buffer.find('\n'); newline != std::string::npos) {
                line = m_buffer.substr(0, newline);
                m_buffer.erase(0, newline + 1);
                return true;
            }
            char chunk[512];
            const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            // Text without a newline at the end of the output is not returned, so a report cut
            // short is not taken for an answered command.
            if (got <= 0)
                return false;
            m_buffer.append(chunk, static_cast<std::size_t>(got));
        }
    }
    // Blocks until the client has closed its output. Call it before wait(): a client whose pipe is
    // full stands still until someone reads.
    std::vector<std::string> allLines()
    {
        std::vector<std::string> lines;
        for (std::string line; readLine(line);)
            lines.push_back(line);
        return lines;
    }
    // Sends the signal and no more: wait() still has to collect the process, and must come after.
    // What the client had already written can still be read from the pipe.
    void kill() { ::kill(m_pid, SIGKILL); }
    // The exit status as waitpid gives it.
    int wait()
    {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Marks the process as collected, since the system may give its number to another one.
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    std::string m_buffer;
};

vprinter::FiscalMemory loaded(const std::string &path)
{
    std::string problem;
    auto memory = vprinter::parseMemory(DriverFiles::text(path), problem);
    EXPECT_TRUE(memory) << "\"" << path << "\": " << problem;
    return memory.value_or(vprinter::FiscalMemory{});
}

// The environment is set before a test forks its clients, and execv hands it on, so they all work
// on this state file. Clients are locals of the test body and are gone before `files` is.
class Processes : public ::testing::Test {
protected:
    void SetUp() override { vprinter::test::setEnvironment("VIRTUAL_PRINTER_STATE", files.statePath().c_str()); }
    DriverFiles files;
};

// The exit code means something just for a process that ended by itself, so that is asked first;
// one ended by a signal does not pass.
bool exitedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

TEST_F(Processes, ASecondProcessContinuesAtTheNextCoo)
{
    {
        Client first({"marv3-sales", "1"});
        const auto lines = first.allLines();
        ASSERT_TRUE(exitedWell(first.wait()));
        ASSERT_FALSE(lines.empty());
        // 100 is the one sale of 1,00. The second client adds 0,05 through the other face, hence
        // the 105 below.
        EXPECT_EQ(lines.back(), "1 1 100 0") << "coo, coupons, grand total, no document";
    }
    Client second({"q7-sale"});
    const auto lines = second.allLines();
    ASSERT_TRUE(exitedWell(second.wait())) << (lines.empty() ? "" : lines.back());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "2 105") << "the next coupon, the grand total carried on";

    const auto memory = loaded(files.statePath());
    EXPECT_EQ(memory.coo, 2);
    EXPECT_EQ(memory.coupons, 2);
    EXPECT_EQ(memory.grandTotal, 105);
    EXPECT_EQ(memory.restarts, 2);
    EXPECT_TRUE(vprinter::test::inOrder(files.tape(), {"COO: 000001", "COO: 000002"}));
}

// What a sale loop's report says: "coo coupons grandTotal document".
struct Counters {
    // The defaults are a fresh printer with no document open, the state the first round of kills
    // starts from.
    int coo = 0, coupons = 0;
    long long grandTotal = 0;
    int document = 0;
    bool operator==(const Counters &) const = default;
};

Counters parse(const std::string &line)
{
    Counters c;
    std::istringstream(line) >> c.coo >> c.coupons >> c.grandTotal >> c.document;
    return c;
}

// The document as a number, as the client reports it, so that file and report can be compared
// field by field.
Counters of(const vprinter::FiscalMemory &m)
{
    return {m.coo, m.coupons, m.grandTotal, static_cast<int>(m.document)};
}

// The loop's next step: sell (opens coupon coo+1), pay, close (adds 1,00).
Counters next(Counters c)
{
    using D = vprinter::DocState;
    // From "1 1 100" with no document the loop goes to "2 1 100" with an item sold, then paid,
    // then "2 2 200" with no document. The COO moves at the sale, the coupon count and grand total
    // at the closing.
    switch (static_cast<D>(c.document)) {
    case D::NoDocument:
        ++c.coo;
        c.document = static_cast<int>(D::ItemSold);
        break;
    case D::ItemSold:
        c.document = static_cast<int>(D::Paid);
        break;
    default:
        ++c.coupons;
        c.grandTotal += 100;
        c.document = static_cast<int>(D::NoDocument);
        break;
    }
    return c;
}

std::ostream &operator<<(std::ostream &out, const Counters &c)
{
    return out << c.coo << " " << c.coupons << " " << c.grandTotal << " " << c.document;
}

// Each round starts a client on the file the last one left, lets it report a few commands, kills
// it and compares the file with the last report.
TEST_F(Processes, KilledAtAnyInstantTheStateIsTheLastAnsweredOrTheOneInFlight)
{
    // A fixed seed gives the same numbers of reports on each run; the instant of the kill within a
    // command still varies.
    std::mt19937 random(20261216);
    Counters last;  // a fresh printer
    int landedInFlight = 0;
    for (int round = 0; round < 25; ++round) {
        Client client({"marv3-sales", "0"});
        const int reports = std::uniform_int_distribution<int>(1, 12)(random);
        std::string line;
        for (int i = 0; i < reports && client.readLine(line); ++i)
            last = parse(line);
        client.kill();
        client.wait();
        // Read after the kill: the client may have reported more than was read above, and those
        // commands count as answered too.
        for (const std::string &rest : client.allLines()) {
            ASSERT_NE(rest.rfind("error", 0), 0u) << rest;
            last = parse(rest);
        }
        // Whatever the instant: a whole, readable file holding either the
        // last answered command or the one under way when the kill landed.
        const Counters stored = of(loaded(files.statePath()));
        // The client writes the state before it reports, so a kill between the two leaves the file
        // one step ahead. That step is accepted and taken over, as the next client goes on from
        // it; two steps ahead, or one behind, fails.
        if (stored == next(last)) {
            ++landedInFlight;
            last = stored;
        }
        ASSERT_EQ(stored, last) << "round " << round;
    }
    EXPECT_GT(last.coupons, 0);
    ::testing::Test::RecordProperty("killsAfterTheWrite", landedInFlight);
}

TEST_F(Processes, TwoClientsOnOneFileNeitherLoseNorDoubleACoo)
{
    constexpr int kEach = 15;
    // Both clients are started before either is read, so that their sales can overlap.
    Client a({"marv3-owned", std::to_string(kEach)});
    Client b({"marv3-owned", std::to_string(kEach)});
    std::vector<std::string> lines = a.allLines();
    const auto more = b.allLines();
    lines.insert(lines.end(), more.begin(), more.end());
    EXPECT_TRUE(exitedWell(a.wait()));
    EXPECT_TRUE(exitedWell(b.wait()));

    // A multiset keeps doubles: if both clients got 7 and none got 8, a plain set would hide the
    // repeat. Which client got which COO does not matter.
    std::multiset<int> coos;
    for (const std::string &line : lines) {
        ASSERT_NE(line.rfind("error", 0), 0u) << line;
        coos.insert(std::stoi(line));
    }
    std::multiset<int> expected;
    for (int coo = 1; coo <= 2 * kEach; ++coo)
        expected.insert(coo);
    EXPECT_EQ(coos, expected);
    const auto memory = loaded(files.statePath());
    EXPECT_EQ(memory.coo, 2 * kEach);
    EXPECT_EQ(memory.coupons, 2 * kEach);
    EXPECT_EQ(memory.grandTotal, 2 * kEach * 100);
}

// Restores while another process calls the printer: every call it makes
// answers from one whole state or the other, none is refused for a state
// it could not read.
TEST_F(Processes, RestoresUnderAnotherProcessCallsNeverShowAHalfState)
{
    const vprinter::SnapshotPlaces places = vprinter::snapshotPlaces(files.statePath());
    // The two states differ in COO and in document, so an answer that mixes them can be told from
    // one that comes from either.
    vprinter::FiscalMemory idle = vprinter::freshMemory({});
    idle.coo = 1;
    idle.coupons = 1;
    vprinter::FiscalMemory selling = idle;
    selling.coo = 2;
    selling.document = vprinter::DocState::ItemSold;
    selling.items = {{"0000000000086", 100, 0, false}};
    // A longer file: more time for a reader to meet it half written.
    for (int i = 0; i < 200; ++i)
        selling.items.push_back({"0000000000086", 100, 0, true});
    // What the watcher may see. The first two pair the COO with the matching status, so COO 1 with
    // the status of an item sold would be a mixture and is not in the set.
    const std::set<std::string> whole = {"1/" + std::to_string(DLLMARV3_ACCEPTED),
                                         "2/" + std::to_string(DLLMARV3_ITEM_SOLD),
                                         "register", "000001", "000002"};
    std::filesystem::create_directories(places.user);
    DriverFiles::write(places.user + "/idle.state", vprinter::formatMemory(idle));
    DriverFiles::write(places.user + "/selling.state", vprinter::formatMemory(selling));
    // One of the two states is in place before the watcher starts, so its first calls already have
    // a known answer. An empty string from restoreSnapshot is success.
    ASSERT_EQ(vprinter::restoreSnapshot(files.statePath(), places, "idle"), "");

    const std::string stop = files.statePath() + ".stop";
    Client watcher({"marv3-watch", stop});
    std::string line;
    // Waits until the watcher is at work; otherwise the restores could be over before its first
    // call.
    ASSERT_TRUE(watcher.readLine(line));
    ASSERT_EQ(line, "ready");
    // Round 0 restores "selling" over "idle", and from there each round changes the state.
    for (int round = 0; round < 100; ++round)
        ASSERT_EQ(vprinter::restoreSnapshot(files.statePath(), places,
                                            round % 2 ? "idle" : "selling"),
                  "")
            << round;
    // The watcher looks for this file and, once it is there, reports and ends.
    DriverFiles::write(stop, "");
    ASSERT_TRUE(watcher.readLine(line));
    EXPECT_TRUE(exitedWell(watcher.wait()));

    std::istringstream report(line);
    std::string word;
    long calls = 0, refused = 0, first = 0;
    // Labels and numbers take turns; the last label is followed by the distinct answers seen,
    // which the loop below reads to the end of the line.
    report >> word >> calls >> word >> refused >> word >> first >> word;
    EXPECT_GT(calls, 0) << line;
    EXPECT_EQ(refused, 0) << line;
    for (std::string seen; report >> seen;)
        EXPECT_TRUE(whole.count(seen)) << seen << " in " << line;
}

}  // namespace
