// The conditions pane without a window: the switches and the slowness read
// from and written to the control file, lines added and removed through
// the screen, the lines' table cells, tips and tones, and when the common
// lines are to be offered again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "conditionsscreen.h"
#include "control.h"
#include "controllinestable.h"
#include "session.h"
#include "scratch.h"

namespace {

using impressora::ConditionsScreen;
using impressora::LineColumn;
using impressora::test::Scratch;
using vprinter::Conditions;

// The members are built in the order they are declared: the folder, the paths in it, the session
// on those paths, then the screen. The screen is given a pointer to the session, so it is declared
// last and destroyed first.
class ConditionsScreenTest : public ::testing::Test {
protected:
    ConditionsScreenTest()
    {
        // One line a switch owns, one comment and one scheduled line, so that each edit can be
        // seen to leave the other kinds alone. It is written before the refresh so that the
        // session already has the lines when the screen takes it.
        Scratch::write(files.control, "paper-low\n# mine\nslow 3000 only FechaCupom\n");
        view.refresh();
        screen.setPrinter(&view);
    }
    // Read from the disk at each call, so the tests judge what was written and not what the screen
    // remembers.
    std::string control() const { return Scratch::text(files.control); }

    Scratch scratch;
    const impressora::PrinterFiles files = impressora::filesInFolder(scratch.folder());
    impressora::Session view{files};
    ConditionsScreen screen;
};

TEST_F(ConditionsScreenTest, ASwitchReadsAndWritesItsOwnConditionOnly)
{
    ASSERT_TRUE(screen.editable());
    EXPECT_EQ(screen.controlPath(), files.control);
    // A condition is named by a pointer to its field, so one pair of functions serves the four
    // switches.
    EXPECT_TRUE(screen.isOn(&Conditions::paperLow));
    EXPECT_FALSE(screen.isOn(&Conditions::offline));
    EXPECT_EQ(screen.slowness(), 0) << "a scheduled slowness is not the switch's";

    screen.switched(&Conditions::offline, true);
    EXPECT_EQ(screen.lastEdit().failed, "");
    EXPECT_EQ(control(), "paper-low\n# mine\nslow 3000 only FechaCupom\noffline\n");
    // The session is not refreshed by the test in between: the screen has to show the new state
    // right after the edit.
    EXPECT_TRUE(screen.isOn(&Conditions::offline)) << "as written";
    screen.switched(&Conditions::paperLow, false);
    EXPECT_EQ(control(), "# mine\nslow 3000 only FechaCupom\noffline\n") << "the others kept where they stand";
}

TEST_F(ConditionsScreenTest, TheSlownessIsKeptWithinItsRangeAndWrittenOnlyWhenItDiffers)
{
    struct Case {
        long typed;
        long written;
    };
    // The order matters, as each case starts from the slowness the one before left. From 0 to 250,
    // to the maximum, then -3 held to 0: each differs from the last. With -3 first, 0 would meet 0
    // and slowed() would return false.
    const Case cases[] = {{250, 250}, {impressora::kSlowMaximum + 5, impressora::kSlowMaximum}, {-3, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(screen.slowed(c.typed)) << "another slowness: written";
        EXPECT_EQ(screen.slowness(), c.written);
        EXPECT_EQ(impressora::parseConditions(control()).slowMilliseconds, c.written) << "the printer reads it back";
    }
    // Ties the window's maximum to the printer's own check: the maximum is accepted and one more
    // is not, so neither limit can move alone.
    EXPECT_EQ(vprinter::checkControlLine("slow " + std::to_string(impressora::kSlowMaximum)), "");
    EXPECT_NE(vprinter::checkControlLine("slow " + std::to_string(impressora::kSlowMaximum + 1)), "")
        << "the most the printer takes";
    const std::string before = control();
    // The last case left the slowness at 0.
    EXPECT_FALSE(screen.slowed(0)) << "the same slowness: nothing to write";
    EXPECT_EQ(control(), before);
}

TEST_F(ConditionsScreenTest, LinesAddedAndRemovedThroughTheScreen)
{
    EXPECT_TRUE(screen.add("offline for 10s"));
    EXPECT_EQ(control(), "paper-low\n# mine\nslow 3000 only FechaCupom\noffline for 10s\n");
    EXPECT_FALSE(screen.add("paper-out now please"));
    EXPECT_TRUE(screen.lastEdit().refused);
    EXPECT_EQ(screen.lastEdit().failed, impressora::refusedLine("paper-out now please"));

    view.refresh();
    // Three rows also show that the refused line never reached the file. Row 0 is paper-low, row 1
    // the scheduled slowness, row 2 the line just added.
    ASSERT_EQ(screen.lines().rowCount(), 3u) << "the comment is no row";
    const std::string before = control();
    screen.remove(-1);
    screen.remove(3);
    EXPECT_EQ(control(), before) << "no row picked, or one past the rows: nothing removed";
    screen.remove(1);
    EXPECT_EQ(screen.lastEdit().failed, "");
    EXPECT_EQ(control(), "paper-low\n# mine\noffline for 10s\n");
}

TEST_F(ConditionsScreenTest, TheLinesTableGivesEachCellTipAndTone)
{
    Scratch::write(files.control, "paper-low\nno-such-line\n");
    Scratch::write(vprinter::controlStatusPath(files.control),
                   vprinter::formatControlStatus({{1, vprinter::LineState::Active, "paper-low", ""}}));
    view.refresh();
    const impressora::ControlLinesTable &table = screen.lines();
    ASSERT_EQ(table.rowCount(), view.controlLines().size());
    ASSERT_EQ(table.rowCount(), 2u);
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        const impressora::ControlLineRow &row = view.controlLines()[r];
        SCOPED_TRACE(row.text);
        EXPECT_EQ(table.text(r, LineColumn::Number), std::to_string(row.line));
        EXPECT_EQ(table.text(r, LineColumn::Text), row.text);
        EXPECT_EQ(table.text(r, LineColumn::State), row.state);
        EXPECT_EQ(table.tone(r), row.tone);
        EXPECT_EQ(table.tip(r), row.problem.empty() ? row.text : row.problem) << "why, where it cannot be read";
    }
    EXPECT_EQ(table.tone(0), impressora::LineTone::Active);
    EXPECT_EQ(table.tone(1), impressora::LineTone::Unreadable);
    // Row 2 is one past the end: an empty cell, not an error.
    EXPECT_EQ(table.text(2, LineColumn::Text), "");
    // A selected row is kept while it exists and becomes -1 once the table is too short for it.
    EXPECT_EQ(table.kept(1), 1);
    EXPECT_EQ(table.kept(2), -1) << "a row gone is no longer selected";
    EXPECT_EQ(table.kept(-1), -1);
}

TEST_F(ConditionsScreenTest, TheCommonLinesAreOfferedAgainOnlyForAnotherFace)
{
    // Asking also marks the face as offered, so a second call gives false; call it once for each
    // time the lines may be offered.
    EXPECT_TRUE(screen.faceChanged()) << "a new printer: offered";
    EXPECT_EQ(screen.face(), view.face());
    EXPECT_FALSE(screen.faceChanged()) << "the same face: not again";
    Scratch::write(files.journal, "DLLQ7_IniciaDriver(\"COM1\") = 1\n");
    view.refresh();
    EXPECT_TRUE(screen.faceChanged());
    EXPECT_EQ(screen.face(), "DllQ7");
    // The same printer with the same face: setting it is enough to forget what was offered.
    screen.setPrinter(&view);
    EXPECT_TRUE(screen.faceChanged()) << "set again: offered again";
}

TEST(ConditionsScreen, WithoutAControlFileNothingIsWritten)
{
    Scratch scratch;
    impressora::Session view(impressora::journalAlone(scratch.path("journal.txt")));
    ConditionsScreen screen;
    // The cast gives both elements one type; a bare nullptr beside a Session pointer would not
    // compile in this list.
    for (impressora::Session *printer : {static_cast<impressora::Session *>(nullptr), &view}) {
        SCOPED_TRACE(printer == nullptr ? "no printer" : "a journal alone");
        screen.setPrinter(printer);
        EXPECT_FALSE(screen.editable());
        EXPECT_EQ(screen.controlPath(), "");
        screen.switched(&Conditions::paperOut, true);
        EXPECT_FALSE(screen.slowed(100));
        EXPECT_FALSE(screen.isOn(&Conditions::paperOut));
        EXPECT_EQ(screen.lastEdit().failed, "") << "a switch not written is no failure";
        EXPECT_EQ(screen.lines().rowCount(), 0u);
    }
    // The screen still holds the last printer of the loop, the journal alone.
    EXPECT_FALSE(screen.add("offline"));
    EXPECT_NE(screen.lastEdit().failed, "") << "a line typed is told why not";
    // The journal was only named, never written, so any entry here would come from the screen.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.folder()), {}), 0)
        << "no file made";
}

}  // namespace
