// Control lines on a schedule: how a line reads, the status file's text,
// and how one printer counts its lines call by call (times given, so no
// case waits on the clock).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "control.h"
#include "driverenv.h"
#include "schedule.h"

namespace vprinter {
namespace {

using test::DriverFiles;

struct ReadableRow {
    const char *line;
    ControlLine expected;
};

// Starts from a default ControlLine and lets the lambda set what the text names. Whatever a row
// leaves unset is therefore expected to keep its default, and same() checks that too.
ControlLine make(Condition condition, auto &&set)
{
    ControlLine line;
    line.condition = condition;
    set(line);
    return line;
}

// Lines that must parse, with the fields they must give. A tab and a space together separate words
// as one space does, and 60000 is the largest slow accepted: 60001 is among the unreadable rows.
const ReadableRow kReadable[] = {
    {"paper-out", make(Condition::PaperOut, [](ControlLine &) {})},
    {"slow 250", make(Condition::Slow, [](ControlLine &l) { l.slowMilliseconds = 250; })},
    {"slow\t 60000", make(Condition::Slow, [](ControlLine &l) { l.slowMilliseconds = 60'000; })},
    {"power-off", make(Condition::PowerOff, [](ControlLine &) {})},
    {"paper-out at VendaItem#3 for 2 calls", make(Condition::PaperOut, [](ControlLine &l) {
         // "at VendaItem#3" is split into a function name and a call number counted from 1, while
         // "for 2 calls" lands in a field of its own.
         l.atFunction = "VendaItem";
         l.atCall = 3;
         l.forCalls = 2;
     })},
    {"slow 1500 only FechaCupom", make(Condition::Slow, [](ControlLine &l) {
         l.slowMilliseconds = 1500;
         l.onlyFunction = "FechaCupom";
     })},
    {"offline after 10 calls for 5s", make(Condition::Offline, [](ControlLine &l) {
         // Durations are kept in milliseconds, so 5s becomes 5000 and the 2.5s of the next row
         // becomes 2500.
         l.afterCalls = 10;
         l.forMilliseconds = 5000;
     })},
    {"cover-open for 2.5s", make(Condition::CoverOpen, [](ControlLine &l) { l.forMilliseconds = 2500; })},
    {"paper-out chance 20% seed 7", make(Condition::PaperOut, [](ControlLine &l) {
         // A chance is kept in hundredths of a percent: 20% is 2000 and 2.55% is 255. That makes
         // 100% equal 10000, the range the draws are reduced to in the chance test below.
         l.chanceHundredths = 2000;
         l.seed = 7;
     })},
    {"paper-low chance 2.55% seed 18446744073709551615", make(Condition::PaperLow, [](ControlLine &l) {
         l.chanceHundredths = 255;
         // The largest 64-bit unsigned value, so a seed may use the whole range of the generator's
         // state.
         l.seed = 18446744073709551615ull;
     })},
    {"power-off at FechaCupom#1", make(Condition::PowerOff, [](ControlLine &l) {
         l.atFunction = "FechaCupom";
         l.atCall = 1;
     })},
    // DllQ7's functions also without their prefix; kept as exported.
    {"offline at ExecutaComando#2 only DLLQ7_IniciaDriver", make(Condition::Offline, [](ControlLine &l) {
         l.atFunction = "DLLQ7_ExecutaComando";
         l.atCall = 2;
         l.onlyFunction = "DLLQ7_IniciaDriver";
     })},
};

// Compares field by field. A field added to ControlLine must be added here as well, or the
// readable rows would pass whatever the parser put in it.
bool same(const ControlLine &a, const ControlLine &b)
{
    return a.condition == b.condition && a.slowMilliseconds == b.slowMilliseconds &&
           a.atFunction == b.atFunction && a.atCall == b.atCall && a.afterCalls == b.afterCalls &&
           a.forCalls == b.forCalls && a.forMilliseconds == b.forMilliseconds &&
           a.onlyFunction == b.onlyFunction && a.chanceHundredths == b.chanceHundredths &&
           a.seed == b.seed;
}

TEST(ControlLines, ReadAsWritten)
{
    for (const ReadableRow &row : kReadable) {
        SCOPED_TRACE(row.line);
        std::string problem;
        const auto line = parseControlLine(row.line, problem);
        ASSERT_TRUE(line) << problem;
        EXPECT_TRUE(same(*line, row.expected)) << "the clauses as given";
        EXPECT_EQ(checkControlLine(row.line), "") << "accepted before writing too";
    }
}

// A line that must be refused. The reason is matched as a substring, so the wording around it can
// change without breaking the test.
struct UnreadableRow {
    const char *line;
    const char *why;  // part of the problem
};

// The edges of the grammar: counts and durations start above zero, a clause may appear once, and
// the condition comes first. 1.2345s is refused because it is 1234.5 ms, no whole number of
// milliseconds. "power-on" is no condition; its answer tells the user to take the power-off line
// out instead.
const UnreadableRow kUnreadable[] = {
    {"paper-gone", "unknown condition"},
    {"slow fast", "slow"},
    {"slow", "slow"},
    {"slow 60001", "60000"},
    {"paper-out extra", "unknown clause \"extra\""},
    {"paper-out at VendaItem", "<Function>#<N>"},
    {"paper-out at VendaItem#0", "from 1"},
    {"paper-out at VendeItem#3", "no driver function \"VendeItem\""},
    {"paper-out at VendaItem#3 at VendaItem#4", "twice"},
    {"paper-out after 3", "after"},
    {"paper-out after -1 calls", "after"},
    {"paper-out for 0 calls", "from 1"},
    {"paper-out for 0s", "above 0"},
    {"paper-out for 1.2345s", "seconds"},
    {"paper-out for 2 minutes", "\"for\" takes"},
    {"paper-out only", "only"},
    {"paper-out only Nada", "no driver function"},
    {"paper-out chance 20 seed 7", "chance"},
    {"paper-out chance 101% seed 7", "chance"},
    {"paper-out chance 20%", "chance"},
    {"paper-out chance 20% seed x", "chance"},
    {"power-on", "remove that line"},
    {"for 3 calls paper-out", "unknown condition"},
};

TEST(ControlLines, ThatCannotBeReadSayWhy)
{
    for (const UnreadableRow &row : kUnreadable) {
        SCOPED_TRACE(row.line);
        std::string problem;
        EXPECT_FALSE(parseControlLine(row.line, problem)) << "expected unreadable";
        EXPECT_NE(problem.find(row.why), std::string::npos) << problem;
        // The check made before a line is written must give the very text the parser gives, so the
        // user reads one reason in both places.
        EXPECT_EQ(checkControlLine(row.line), problem);
    }
    // parseControl passes over comments in a file, but checkControlLine is asked about one line
    // meant to be a condition, so these are refused here.
    EXPECT_NE(checkControlLine(""), "") << "a blank line is no condition";
    EXPECT_NE(checkControlLine("# paper-out"), "") << "nor a comment";
    EXPECT_NE(checkControlLine("paper-out\npaper-low"), "") << "nor two lines";
}

TEST(ControlLines, PlainConditionsAreTheSwitchesAndScheduledOnesAreLeftOut)
{
    std::vector<std::string> unknown;
    // The callback gets lines that cannot be read. The comment and the scheduled paper-out are
    // both passed over without reaching it, which leaves "nada" as the one line reported.
    const Conditions on = parseControl(
        "paper-low\n# offline\nslow 20\npaper-out at VendaItem#3\nnada\npower-off\n",
        [&](std::string_view line) { unknown.emplace_back(line); });
    EXPECT_TRUE(on.paperLow);
    EXPECT_EQ(on.slowMilliseconds, 20);
    EXPECT_TRUE(on.powerOff);
    EXPECT_FALSE(on.paperOut) << "a scheduled line is no switch";
    EXPECT_FALSE(on.offline) << "a comment";
    EXPECT_EQ(unknown, std::vector<std::string>{"nada"});
}

TEST(ControlStatus, IsWrittenAndReadBack)
{
    // Line numbers are those of the control file and may have gaps. The problem field is filled
    // for the unreadable line and empty for the others.
    const std::vector<ControlLineStatus> lines = {
        {1, LineState::Active, "paper-low", ""},
        {3, LineState::Waiting, "paper-out at VendaItem#3 for 2 calls", ""},
        {4, LineState::Spent, "slow 10 for 1 calls", ""},
        {6, LineState::Unreadable, "nada", "unknown condition \"nada\""},
    };
    const std::string text = formatControlStatus(lines);
    // A first line names the format, then comes one row per line with four fields parted by tabs.
    // An empty problem still gets its tab, so a row keeps its four fields.
    EXPECT_EQ(text, "virtual-printer-control-status 1\n"
                    "1\tactive\tpaper-low\t\n"
                    "3\twaiting\tpaper-out at VendaItem#3 for 2 calls\t\n"
                    "4\tspent\tslow 10 for 1 calls\t\n"
                    "6\tunreadable\tnada\tunknown condition \"nada\"\n");
    EXPECT_EQ(parseControlStatus(text), lines);
    EXPECT_EQ(parseControlStatus(formatControlStatus({})), std::vector<ControlLineStatus>{});
}

TEST(ControlStatus, KeepsItsFieldsApartAndSkipsWhatItCannotRead)
{
    // A tab kept in the line's text would read back as a field boundary and shift the problem, so
    // it is written as a space and does not survive the round trip.
    const std::string text = formatControlStatus({{2, LineState::Active, "slow\t5", ""}});
    EXPECT_EQ(text, "virtual-printer-control-status 1\n2\tactive\tslow 5\t\n")
        << "a tab inside the text is a space";
    EXPECT_EQ(parseControlStatus("2\tactive\tpaper-out\t\n"), std::vector<ControlLineStatus>{})
        << "no first line";
    // Carriage returns at line ends are accepted. The first three rows fail one by one: "x" is no
    // line number, "sleeping" is no state, and the third lacks the tab before its problem field. A
    // bad row is dropped without losing the good one after it.
    EXPECT_EQ(parseControlStatus("virtual-printer-control-status 1\r\n"
                                 "x\tactive\tpaper-out\t\r\n"
                                 "2\tsleeping\tpaper-out\t\r\n"
                                 "3\tactive\tpaper-out\r\n"
                                 "4\tspent\tpaper-out\t\r\n"),
              (std::vector<ControlLineStatus>{{4, LineState::Spent, "paper-out", ""}}));
    EXPECT_EQ(controlStatusPath("/a/control"), "/a/control.status");
}

TEST(Random, IsSplitmix64)
{
    // The generator's published first outputs for seed 0.
    std::uint64_t state = 0;
    // nextRandom moves the state on through its reference, so three calls give three successive
    // outputs. The chance test below relies on this to repeat a schedule's draws.
    EXPECT_EQ(nextRandom(state), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(nextRandom(state), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(nextRandom(state), 0x06C45D188009454Full);
}

// One printer following a control file, call by call.
class Schedule : public ::testing::Test {
protected:
    void write(const std::string &text) { DriverFiles::write(files.controlPath(), text); }
    // The call's conditions; `at` in milliseconds.
    const CallConditions &call(const char *function, std::int64_t ms = 0)
    {
        // beginCall takes microseconds, so 2500 ms is passed as 2500000. Tests that give no time
        // make every call at instant 0, where call counts alone move the lines. The result is a
        // reference, and the tests read it before making their next call.
        return schedule.beginCall(function, ms * 1000);
    }
    std::vector<ControlLineStatus> status() const
    {
        // Read back from disk, not from the schedule object, so the tests see what another program
        // would see.
        return parseControlStatus(DriverFiles::text(controlStatusPath(files.controlPath())));
    }
    // A line absent from the status file fails the test; the Unreadable returned after that just
    // gives the function a value.
    LineState stateOf(int line) const
    {
        for (const ControlLineStatus &s : status())
            if (s.line == line)
                return s.state;
        ADD_FAILURE() << "no line " << line << " in the status file";
        return LineState::Unreadable;
    }
    DriverFiles files;
    // Takes its path from files, so it must stay declared after it.
    ControlSchedule schedule{files.controlPath()};
};

TEST_F(Schedule, PaperRunsOutOnTheThirdItemAndComesBackAfterTwoRefusedCalls)
{
    write("paper-out at VendaItem#3 for 2 calls\n");
    std::vector<bool> out;
    // LeSensor does not count towards VendaItem#3, so the paper runs out at the fourth call of
    // this list. That call is itself the first of the two, and the fifth is the second. The last
    // two calls find paper again.
    for (const char *f : {"VendaItem", "LeSensor", "VendaItem", "VendaItem", "VendaItem",
                          "VendaItem", "VendaItem"}) {
        const CallConditions &c = call(f);
        out.push_back(c.conditions.paperOut);
        if (c.conditions.paperOut) {
            // lines is indexed by condition and holds the number, from 1, of the control line that
            // caused it.
            EXPECT_EQ(c.lines[static_cast<int>(Condition::PaperOut)], 1) << "the line that did it";
        }
    }
    EXPECT_EQ(out, (std::vector<bool>{false, false, false, true, true, false, false}))
        << "the third VendaItem and the call after it";
    EXPECT_EQ(stateOf(1), LineState::Spent);
}

TEST_F(Schedule, LinesMoveFromWaitingToActiveToSpentInTheStatusFile)
{
    // Calls 1 and 2 are let through, 3 and 4 are offline, and 5 is normal again.
    write("offline after 2 calls for 2 calls\n");
    call("LeSensor");
    EXPECT_EQ(stateOf(1), LineState::Waiting);
    call("LeSensor");
    EXPECT_TRUE(call("LeSensor").conditions.offline) << "the third call";
    EXPECT_EQ(stateOf(1), LineState::Active);
    EXPECT_TRUE(call("LeSensor").conditions.offline);
    // The line is already spent in the file after call 4, although that call itself was still
    // offline: the state is written in the call that uses up the last of its count.
    EXPECT_EQ(stateOf(1), LineState::Spent);
    EXPECT_FALSE(call("LeSensor").conditions.offline);
}

TEST_F(Schedule, TheStatusFileIsWrittenOnlyWhenAStateOrTheFileChanges)
{
    const std::string statusPath = controlStatusPath(files.controlPath());
    write("paper-low\nslow 5 at FechaCupom#2\n");
    call("VendaItem");
    ASSERT_EQ(status().size(), 2u);
    // Removing the file makes a rewrite visible: if it exists again, a call has written it.
    std::filesystem::remove(statusPath);
    call("VendaItem");
    // This is FechaCupom's first call. It is counted but starts nothing, so the next one is the #2
    // the line waits for.
    call("FechaCupom");
    EXPECT_FALSE(std::filesystem::exists(statusPath)) << "calls that change no state write nothing";
    EXPECT_EQ(call("FechaCupom").conditions.slowMilliseconds, 5);
    EXPECT_EQ(stateOf(2), LineState::Active) << "written when the line started";
    write("paper-low\nslow 5 at FechaCupom#2\npaper-out\n");
    call("VendaItem");
    EXPECT_EQ(status().size(), 3u) << "written when the file changed";
    // Adding a third line must not restart the second. If it did, its count would begin again and
    // it would be back to waiting for two more FechaCupom calls.
    EXPECT_EQ(stateOf(2), LineState::Active) << "a line kept as it was keeps its state";
}

TEST_F(Schedule, NoControlFileLeavesNoStatusFile)
{
    call("VendaItem");
    call("VendaItem");
    EXPECT_FALSE(std::filesystem::exists(controlStatusPath(files.controlPath())));
}

TEST_F(Schedule, SlowOnlyForOneFunction)
{
    // With no "for" clause the line has no end: it slows FechaCupom each time, lets the others by,
    // and stays active throughout.
    write("slow 1500 only FechaCupom\n");
    EXPECT_EQ(call("VendaItem").conditions.slowMilliseconds, 0);
    EXPECT_EQ(call("FechaCupom").conditions.slowMilliseconds, 1500);
    EXPECT_EQ(call("Pagamento").conditions.slowMilliseconds, 0);
    EXPECT_EQ(call("FechaCupom").conditions.slowMilliseconds, 1500) << "until cleared";
    EXPECT_EQ(stateOf(1), LineState::Active);
}

TEST_F(Schedule, ForSecondsCountsFromTheStart)
{
    // The call at 1000 ms is the one let through, so the line starts at 2000 ms and ends at 2000 +
    // 2500 = 4500 ms. The end is exclusive: 4499 is still open and 4500 is closed. Counting from
    // when the line was first read would end it too early.
    write("cover-open after 1 calls for 2.5s\n");
    EXPECT_FALSE(call("LeSensor", 1000).conditions.coverOpen);
    EXPECT_TRUE(call("LeSensor", 2000).conditions.coverOpen) << "started at 2 s";
    EXPECT_TRUE(call("LeSensor", 4499).conditions.coverOpen);
    EXPECT_FALSE(call("LeSensor", 4500).conditions.coverOpen) << "2.5 s after its start";
    EXPECT_EQ(stateOf(1), LineState::Spent);
}

TEST_F(Schedule, ChanceIsDrawnOncePerCallItCouldApplyTo)
{
    // A LeSensor call is put before each VendaItem. If it used up a draw, the sequence would slip
    // against the one worked out below from the seed alone.
    write("paper-out chance 30% seed 7 only VendaItem\n");
    std::vector<bool> first;
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(call("LeSensor").conditions.paperOut) << "not a call it applies to";
        first.push_back(call("VendaItem").conditions.paperOut);
    }
    // The same draws, from the same seed, without the other calls between.
    std::uint64_t state = 7;
    // A draw is a hit when its remainder by 10000 is below 3000, which is 30% in hundredths of a
    // percent.
    std::vector<bool> expected;
    for (int i = 0; i < 200; ++i)
        expected.push_back(nextRandom(state) % 10'000 < 3000);
    EXPECT_EQ(first, expected);
    const auto hits = std::count(first.begin(), first.end(), true);
    // About 60 hits are expected in 200 draws. The wide bounds guard against a sequence that
    // matches but is nowhere near 30%.
    EXPECT_GT(hits, 30);
    EXPECT_LT(hits, 90);
}

TEST_F(Schedule, ForCallsCountsTheCallsAChanceLineCouldChange)
{
    // At 0% no draw can hit, yet the line is spent after three calls: "for" counts the calls the
    // chance was drawn for, not those it changed.
    write("paper-out chance 0% seed 1 for 3 calls\n");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(call("VendaItem").conditions.paperOut);
    EXPECT_EQ(stateOf(1), LineState::Spent);
}

TEST_F(Schedule, PowerGoesOffInOneCallAndStaysOffUntilSpent)
{
    // The cut is call 1 of the three, and LeSensor and VendaItem are calls 2 and 3. Calls to other
    // functions count here because the power is off for them too.
    write("power-off at FechaCupom#1 for 3 calls\n");
    EXPECT_FALSE(call("VendaItem").conditions.powerOff);
    const CallConditions &cut = call("FechaCupom");
    EXPECT_TRUE(cut.conditions.powerOff);
    // powerCut marks the one call during which the power went, as opposed to the later calls that
    // find it already off.
    EXPECT_TRUE(cut.powerCut) << "the call it went off in";
    for (const char *f : {"LeSensor", "VendaItem"}) {
        const CallConditions &off = call(f);
        EXPECT_TRUE(off.conditions.powerOff) << "every function, once off";
        EXPECT_FALSE(off.powerCut);
    }
    EXPECT_FALSE(call("LeSensor").conditions.powerOff) << "back after three calls";
}

TEST_F(Schedule, PowerOffOnlyPicksTheCallItGoesOffIn)
{
    // For other conditions "only" limits which calls are affected. For power-off it chooses the
    // call in which the power goes, and from then on every function is without it.
    write("power-off only FechaCupom\n");
    EXPECT_FALSE(call("VendaItem").conditions.powerOff);
    EXPECT_TRUE(call("FechaCupom").powerCut);
    EXPECT_TRUE(call("VendaItem").conditions.powerOff) << "no power for any function after";
}

TEST_F(Schedule, AnUnreadableLineIsToldOnceAndChangesNothingElse)
{
    write("paper-out\nnada\n");
    ::testing::internal::CaptureStderr();
    const CallConditions &first = call("LeSensor");
    EXPECT_TRUE(first.conditions.paperOut) << "the other line works";
    ASSERT_EQ(first.notes.size(), 1u);
    EXPECT_NE(first.notes[0].find("control line 2"), std::string::npos) << first.notes[0];
    EXPECT_TRUE(call("LeSensor").notes.empty()) << "told once";
    write("paper-out\nnada\npaper-low\n");
    EXPECT_TRUE(call("LeSensor").notes.empty()) << "still the same line";
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Counts line ends over both versions of the file, so a repeated message would show here as a
    // second line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    const auto lines = status();
    ASSERT_EQ(lines.size(), 3u);
    // Being told once concerns notes and stderr; the status file goes on listing the line with its
    // problem.
    EXPECT_EQ(lines[1].state, LineState::Unreadable);
    EXPECT_NE(lines[1].problem.find("unknown condition"), std::string::npos);
}

TEST_F(Schedule, APrinterStartedAnewKeepsWhatTheStatusFileSaysOfMatchingLines)
{
    write("paper-out for 1 calls\nslow 3 at VendaItem#2\npower-off\npaper-low at VendaItem#1\n");
    call("VendaItem");
    call("VendaItem");
    ASSERT_EQ(stateOf(1), LineState::Spent);
    ASSERT_EQ(stateOf(2), LineState::Active);
    ASSERT_EQ(stateOf(4), LineState::Active);
    // The last line changes while no printer runs.
    write("paper-out for 1 calls\nslow 3 at VendaItem#2\npower-off\npaper-low at VendaItem#2\n");
    // A second schedule on the same paths has no counts of its own, so what it knows of earlier
    // calls comes from the status file.
    ControlSchedule again(files.controlPath());
    const CallConditions &c = again.beginCall("LeSensor", 0);
    EXPECT_FALSE(c.conditions.paperOut) << "a spent line stays spent";
    EXPECT_EQ(c.conditions.slowMilliseconds, 3) << "an active line stays active";
    EXPECT_TRUE(c.conditions.powerOff);
    EXPECT_FALSE(c.powerCut) << "the power was already off";
    EXPECT_FALSE(c.conditions.paperLow) << "a changed line starts afresh";
}

}  // namespace
}  // namespace vprinter
