// Both real programs on a slowed virtual printer: one click is one step,
// the window stays alive during a call, a long step shows itself busy and a
// quick one does not, closing during a step lets the current call end and
// makes no other, and every call comes from one thread.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "programrun.h"
#include "steprunner.h"

using fiscal::test::expectCleanEnd;
using fiscal::test::lines;
using fiscal::test::matching;
using fiscal::test::Outcome;
using fiscal::test::ProgramRun;

namespace {

struct Program {
    const char *name;
    const char *path;
    const char *step;         // a button whose step makes driver calls
    const char *field;        // a field to type into; nullptr: none
    const char *firstCall;    // the step's first driver call, as journalled
    const char *connect;      // the one-call connect button
    const char *larger;       // a larger window size, "width height"
    friend void PrintTo(const Program &p, std::ostream *os) { *os << p.name; }
};

const Program kPrograms[] = {
    {"cupomtef", CUPOMTEF_PATH, "Button4", "Edit7", "DLLQ7_LimpaParams(0)", "Button1", "900 420"},
    {"Kesta", KESTA_PATH, "Button8", nullptr, "VendaItem(", "Button1", "400 350"},
};

// A run of `program` with every driver call taking `slowMs` (0: at full speed).
Outcome runSlowed(const Program &program, int slowMs, QStringList script)
{
    ProgramRun run(program.path);
    if (slowMs > 0) {
        const QString control = run.folder() + "/control.txt";
        QFile file(control);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString("slow %1\n").arg(slowMs).toUtf8());
        file.close();
        run.env("VIRTUAL_PRINTER_CONTROL", control);
    }
    script << "quit";
    return run.run(script);
}

qint64 clockOf(const Outcome &outcome, const QString &label)
{
    const QStringList found = matching(outcome.log, "^clock " + label + " ");
    EXPECT_EQ(found.size(), 1) << label.toStdString() << "\n"
                               << outcome.log.join('\n').toStdString();
    return found.isEmpty() ? -1 : found.first().section(' ', 2).toLongLong();
}

void expectOneThread(const Outcome &outcome)
{
    EXPECT_TRUE(matching(outcome.journal, "another thread").isEmpty())
        << outcome.journal.join('\n').toStdString();
}

class Steps : public ::testing::TestWithParam<Program> {};

TEST_P(Steps, ClicksKeysAndTypingDuringAStepStartNothing)
{
    const Program &p = GetParam();
    const Outcome once = runSlowed(p, 150, {QString("click ") + p.step});
    expectCleanEnd(once);

    QStringList script = {
        QString("soon click ") + p.step,
        QString("soon click ") + p.step,
        QString("soon key ") + p.step + " space",
        QString("soon key ") + p.step + " enter",
    };
    if (p.field != nullptr)
        script << QString("soon keys ") + p.field + " xyz";
    script << QString("click ") + p.step;
    if (p.field != nullptr)
        script << QString("text ") + p.field;
    const Outcome pressed = runSlowed(p, 150, script);
    expectCleanEnd(pressed);
    expectOneThread(pressed);
    // The same calls as one click alone, and the same boxes.
    EXPECT_EQ(lines(pressed.journal), lines(once.journal));
    EXPECT_EQ(lines(matching(pressed.log, "^box")), lines(matching(once.log, "^box")));
    if (p.field != nullptr) {
        EXPECT_TRUE(matching(pressed.log, "^text .* \".*xyz\"$").isEmpty())
            << pressed.log.join('\n').toStdString();
    }
}

TEST_P(Steps, AfterAStepTheWindowTakesInputAgain)
{
    const Program &p = GetParam();
    const Outcome outcome =
        runSlowed(p, 100, {QString("click ") + p.step, QString("click ") + p.step});
    expectCleanEnd(outcome);
    EXPECT_EQ(matching(outcome.journal, QRegularExpression::escape(p.firstCall)).size(), 2)
        << outcome.journal.join('\n').toStdString();
}

TEST_P(Steps, TheWindowRepaintsDuringALongCallWellBeforeItEnds)
{
    const Program &p = GetParam();
    const Outcome outcome = runSlowed(p, 2000, {
        "soon clock resized",
        QString("soon resize ") + p.larger,
        "clock clicked",
        QString("click ") + p.connect,
        "clock returned",
    });
    expectCleanEnd(outcome);
    const qint64 clicked = clockOf(outcome, "clicked");
    const qint64 painted = clockOf(outcome, "painted");
    const qint64 returned = clockOf(outcome, "returned");
    const qint64 call = returned - clicked;  // one call, and boxes closed at once
    EXPECT_GE(painted, clockOf(outcome, "resized"));
    EXPECT_LT(painted - clicked, call / 2) << "painted " << painted - clicked << " us into a "
                                           << call << " us step";
}

struct BusyCase {
    const char *name;
    int slowMs;
    bool busy;
    friend void PrintTo(const BusyCase &c, std::ostream *os) { *os << c.name; }
};

const BusyCase kBusy[] = {
    {"long_step", 1200, true},
    {"quick_step", 0, false},
};

class BusyLook : public ::testing::TestWithParam<std::tuple<Program, BusyCase>> {};

TEST_P(BusyLook, WaitCursorAndDisabledControlsOnlyForALongStepAndNeverOverABox)
{
    const auto &[p, c] = GetParam();
    const Outcome outcome = runSlowed(p, c.slowMs, {
        QString("watch ") + p.connect,
        "clock clicked",
        QString("click ") + p.connect,
        "clock returned",
    });
    expectCleanEnd(outcome);
    // A machine slow enough (a sanitizer's build under load) makes even the
    // quick step long: then it is no quick step, and its look is the long one's.
    const qint64 stepUs = clockOf(outcome, "returned") - clockOf(outcome, "clicked");
    const qint64 busyAfterUs = std::chrono::microseconds(fiscal::StepRunner::kBusyAfter).count();
    if (!c.busy && stepUs >= busyAfterUs)
        GTEST_SKIP() << "the quick step took " << stepUs << " us here, not under " << busyAfterUs;
    const QStringList seen = matching(outcome.log, "^(cursor|enabled|box|clock returned)");
    QStringList expected;
    if (c.busy) {
        expected << "cursor wait" << QString("enabled %1 no").arg(p.connect)
                 << QString("enabled %1 yes").arg(p.connect) << "cursor arrow";
    }
    expected << matching(outcome.log, "^box");
    expected << matching(outcome.log, "^clock returned");
    EXPECT_EQ(lines(seen), lines(expected)) << "a step of " << stepUs << " us";
}

TEST(StepsOfCupomtef, AfterALongStepFieldsShowTheirOwnCursorAgain)
{
    const Outcome outcome = runSlowed(kPrograms[0], 800, {
        "cursor Edit1", "watch Button1", "click Button1", "cursor Edit1", "cursor Button1"});
    expectCleanEnd(outcome);
    EXPECT_EQ(lines(matching(outcome.log, "^cursor")),
              (std::vector<std::string>{"cursor Edit1 ibeam", "cursor wait", "cursor arrow",
                                        "cursor Edit1 ibeam", "cursor Button1 arrow"}));
}

TEST_P(Steps, ClosingDuringAStepEndsTheCurrentCallMakesNoOtherAndEndsTheProgram)
{
    const Program &p = GetParam();
    const Outcome outcome = runSlowed(p, 800, {"soon quit", QString("click ") + p.step});
    expectCleanEnd(outcome);
    ASSERT_EQ(outcome.journal.size(), 1) << outcome.journal.join('\n').toStdString();
    EXPECT_TRUE(outcome.journal.first().startsWith(p.firstCall)) << outcome.journal.first().toStdString();
    EXPECT_TRUE(outcome.journal.first().endsWith("[slow 800]")) << "the call ran to its end";
    EXPECT_TRUE(matching(outcome.log, "^box").isEmpty()) << outcome.log.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, Steps, ::testing::ValuesIn(kPrograms),
                         [](const auto &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Programs, BusyLook,
                         ::testing::Combine(::testing::ValuesIn(kPrograms), ::testing::ValuesIn(kBusy)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
