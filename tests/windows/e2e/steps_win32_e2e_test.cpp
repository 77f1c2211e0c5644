// Both Windows programs under Wine on a slowed virtual printer, driven from
// outside: clicks during a step start nothing, the window answers during a
// long call, a long step shows the wait cursor and its controls disabled (a
// quick one neither, a box never the wait cursor), closing during a step
// makes no further call, and every call comes from one thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>

#include "programrun.h"
// Built once per program: both name their handlers TForm1Handlers.
#if defined(STEPS_OF_KESTA)
#include "princdesign.h"
#else
#include "unit1design.h"
#endif

using fiscal::test::matching;
using fiscal::test::Outcome;
using fiscal::test::ProgramRun;

namespace {

struct Program {
    const char *name;
    std::function<ProgramRun()> start;
    const char *step;       // a button whose step makes driver calls
    const char *firstCall;  // that step's first call, as journalled
    friend void PrintTo(const Program &p, std::ostream *os) { *os << p.name; }
};

const Program kPrograms[] = {
#if !defined(STEPS_OF_KESTA)
    {"cupomtef",
     [] {
         return ProgramRun(CUPOMTEF_PATH, L"Emitindo o Cupom Fiscal com Comprovante TEF",
                           fiscal::test::designNames(cupomtef::unit1Design));
     },
     "Button4", "DLLQ7_LimpaParams(0)"},
#else
    {"Kesta",
     [] {
         return ProgramRun(KESTA_PATH, L"Kesta-4QMW", fiscal::test::designNames(kesta::princDesign));
     },
     "Button8", "VendaItem("},
#endif
};

// `afterStep`, when given, is called with each line's index and the
// control file once that line's work has ended.
Outcome runSlowed(const Program &program, int slowMs, std::initializer_list<const char *> script,
                  const std::function<void(std::size_t, const std::filesystem::path &)> &afterStep = {})
{
    ProgramRun run = program.start();
    const std::filesystem::path control = std::filesystem::path(run.folder()) / "control.txt";
    std::ofstream(control) << "slow " << slowMs << "\n";
    run.env(L"VIRTUAL_PRINTER_CONTROL", control.wstring());
    if (!afterStep)
        return run.run(script);
    return run.run(std::span<const char *const>(script.begin(), script.size()),
                   [&](std::size_t index) { afterStep(index, control); });
}

long long numberAfter(const Outcome &outcome, const std::string &prefix)
{
    const auto found = matching(outcome.log, "^" + prefix + " ");
    EXPECT_EQ(found.size(), 1u) << prefix << "\n" << testing::PrintToString(outcome.log);
    return found.empty() ? -1 : std::stoll(found.front().substr(prefix.size() + 1));
}

void expectOneThread(const Outcome &outcome)
{
    EXPECT_TRUE(matching(outcome.journal, "another thread").empty())
        << testing::PrintToString(outcome.journal);
}

class Steps : public ::testing::TestWithParam<Program> {};

TEST_P(Steps, ClicksDuringAStepStartNothing)
{
    const Program &p = GetParam();
    const std::string click = std::string("click ") + p.step;
    const std::string during = std::string("during ") + p.step;
    const std::string poke = std::string("poke ") + p.step;
    const Outcome once = runSlowed(p, 600, {click.c_str(), "quit"});
    ASSERT_EQ(once.failure, "");
    const std::string busy = std::string("busy ") + p.step;
    // Poked once the step is surely under way: its look has turned busy.
    const Outcome poked = runSlowed(
        p, 600, {during.c_str(), busy.c_str(), poke.c_str(), poke.c_str(), "ended", "quit"});
    ASSERT_EQ(poked.failure, "");
    expectOneThread(poked);
    EXPECT_EQ(poked.journal, once.journal);
    EXPECT_EQ(matching(poked.log, "^box"), matching(once.log, "^box"));
}

TEST_P(Steps, KeysDuringAStepAreDroppedNotRunAfterIt)
{
    // Space and Enter on the focused first button would run its step, which
    // shows a box; pressed during another step they run nothing, not even
    // once that step has ended and a Tab after them has been read.
    const Program &p = GetParam();
    const std::string during = std::string("during ") + p.step;
    const std::string busy = std::string("busy ") + p.step;
    const Outcome once = runSlowed(p, 600, {during.c_str(), "ended", "quit"});
    ASSERT_EQ(once.failure, "");
    const Outcome pressed = runSlowed(p, 600, {during.c_str(), "sendkeys space", "sendkeys enter",
                                               busy.c_str(), "ended", "quietkey tab", "quit"});
    ASSERT_EQ(pressed.failure, "");
    EXPECT_EQ(pressed.journal, once.journal);
    EXPECT_EQ(matching(pressed.log, "^box"), matching(once.log, "^box"));
}

TEST_P(Steps, TheWindowAnswersDuringALongCallWellBeforeItEnds)
{
    const Outcome outcome = runSlowed(GetParam(), 3000, {
        "clock clicked", "during Button1", "answers", "ended", "clock returned", "quit"});
    ASSERT_EQ(outcome.failure, "");
    const long long call = numberAfter(outcome, "clock returned") - numberAfter(outcome, "clock clicked");
    EXPECT_LT(numberAfter(outcome, "answers"), call / 2) << "us, of a " << call << " us step";
}

TEST_P(Steps, ClosingDuringAStepEndsTheCurrentCallMakesNoOtherAndEndsTheProgram)
{
    // The step's first call is held by a slowness longer than the test and
    // let go (the slowness taken away) only once the window has read the
    // close: the close lands during that call however slow the machine.
    const Program &p = GetParam();
    const std::string during = std::string("during ") + p.step;
    const std::string busy = std::string("busy ") + p.step;
    constexpr std::size_t kClose = 2;
    const Outcome outcome = runSlowed(p, 60000, {during.c_str(), busy.c_str(), "close", "quit"},
                                      [](std::size_t index, const std::filesystem::path &control) {
                                          if (index == kClose)
                                              std::ofstream(control) << "";
                                      });
    ASSERT_EQ(outcome.failure, "");
    ASSERT_EQ(outcome.journal.size(), 1u) << testing::PrintToString(outcome.journal);
    EXPECT_EQ(outcome.journal.front().rfind(p.firstCall, 0), 0u) << outcome.journal.front();
    EXPECT_NE(outcome.journal.front().find("[slow 60000]"), std::string::npos)
        << "the call held, then ended";
    EXPECT_TRUE(matching(outcome.log, "^box").empty()) << testing::PrintToString(outcome.log);
}

INSTANTIATE_TEST_SUITE_P(Programs, Steps, ::testing::ValuesIn(kPrograms),
                         [](const auto &info) { return std::string(info.param.name); });

struct BusyCase {
    const char *name;
    int slowMs;  // the step's one call takes this long
    bool busy;   // so it shows its busy look
    friend void PrintTo(const BusyCase &c, std::ostream *os) { *os << c.name; }
};

const BusyCase kBusy[] = {
    {"long_step", 1500, true},
    {"quick_step", 100, false},
};

class BusyLook : public ::testing::TestWithParam<std::tuple<Program, BusyCase>> {};

TEST_P(BusyLook, WaitCursorAndDisabledControlsOnlyForALongStepAndNeverOverABox)
{
    // Button1's step is one call and, for Kesta, a box after it. The cursor
    // is compared with the window's own, shown over the button before the
    // step: the robot cannot load the program's cursors to name them.
    const auto &[p, c] = GetParam();
    const Outcome outcome = runSlowed(p, c.slowMs, {
        "pointer Button1", "watch Button1", "during Button1", "ended", "cursor",
        "enabled Button1", "quit"});
    ASSERT_EQ(outcome.failure, "");
    const std::string shown = c.busy ? "yes" : "no";
    EXPECT_EQ(matching(outcome.log, "^(look|cursor|enabled) "),
              (std::vector<std::string>{
                  "look Button1: disabled " + shown + ", cursor changed " + shown +
                      ", over a box no",
                  "cursor plain", "enabled Button1 yes"}));
}

INSTANTIATE_TEST_SUITE_P(Programs, BusyLook,
                         ::testing::Combine(::testing::ValuesIn(kPrograms),
                                            ::testing::ValuesIn(kBusy)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
