// The conditions pane's lines: each control line with the state the
// printer's status file gives it, a line the printer has not read yet
// checked by the window, lines added and removed, and the switches written
// around the lines they do not own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conditions.h"
#include "control.h"
#include "controllines.h"
#include "session.h"
#include "scratch.h"

namespace {

using impressora::ControlLineRow;
using impressora::LineTone;
using impressora::test::Scratch;
using vprinter::ControlLineStatus;
using vprinter::LineState;

const std::string kControl = "# the test's conditions\n"
                             "paper-out at VendaItem#3 for 2 calls\n"
                             "\n"
                             "slow 1500 only FechaCupom\n"
                             "offline after 10 calls for 5s\n"
                             "paper-low\n"
                             "no-such-condition at VendaItem#1\n";

TEST(ControlLines, EachLineWithItsNumberAndTheStateThePrinterGaveIt)
{
    struct Case {
        LineState state;
        const char *word;
        LineTone tone;
    };
    // The words are what the user sees in the pane, so they are held here letter by letter.
    const Case cases[] = {
        {LineState::Waiting, "aguardando", LineTone::Waiting},
        {LineState::Active, "ativa", LineTone::Active},
        {LineState::Spent, "esgotada", LineTone::Spent},
        {LineState::Unreadable, "ilegível", LineTone::Unreadable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(vprinter::lineStateName(c.state));
        const std::string status = vprinter::formatControlStatus(
            {{2, c.state, "paper-out at VendaItem#3 for 2 calls",
              c.state == LineState::Unreadable ? "the printer's words" : ""}});
        const auto rows = impressora::controlLineRows(kControl, status);
        ASSERT_EQ(rows.size(), 5u) << "blank lines and comments are not rows";
        EXPECT_EQ(rows[0].line, 2);
        EXPECT_EQ(rows[0].text, "paper-out at VendaItem#3 for 2 calls");
        EXPECT_EQ(rows[0].state, c.word);
        EXPECT_EQ(rows[0].tone, c.tone);
        EXPECT_EQ(rows[0].problem, c.state == LineState::Unreadable ? "the printer's words" : "");
        std::vector<int> numbers;
        for (const ControlLineRow &row : rows)
            numbers.push_back(row.line);
        EXPECT_EQ(numbers, (std::vector<int>{2, 4, 5, 6, 7})) << "as the file numbers its lines";
    }
}

TEST(ControlLines, ALineThePrinterHasNotReadIsCheckedByTheWindow)
{
    // The status file is behind: it knows line 2 as another text, and no other.
    const std::string status =
        vprinter::formatControlStatus({{2, LineState::Active, "cover-open", ""}});
    const auto rows = impressora::controlLineRows(kControl, status);
    ASSERT_EQ(rows.size(), 5u);
    for (const ControlLineRow &row : rows) {
        SCOPED_TRACE(row.text);
        const std::string why = vprinter::checkControlLine(row.text);
        // Unread means the line is well formed and waits for the printer; a line that fails the
        // check is shown as unreadable without waiting.
        EXPECT_EQ(row.tone, why.empty() ? LineTone::Unread : LineTone::Unreadable);
        EXPECT_EQ(row.problem, why) << "in the printer's own words";
    }
    EXPECT_EQ(rows.back().tone, LineTone::Unreadable) << "an unknown condition";
    // The whole text is compared, so this also shows that the other four lines add nothing to it.
    EXPECT_EQ(impressora::lineProblems(rows),
              "Linha 7 ilegível: " + vprinter::checkControlLine("no-such-condition at VendaItem#1"))
        << "with its line number";
    EXPECT_EQ(impressora::controlLineRows("", "").size(), 0u);
}

TEST(ControlLines, ALineTypedIsRefusedWithTheReasonBeforeItIsWritten)
{
    // Blank text and a comment hold no condition, the line break would put two lines in the file,
    // the next has nothing after its at, and the last is an unknown word.
    for (const char *line : {"", "   ", "# a comment", "paper-out\noffline", "paper-out at", "nothing"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(impressora::refusedLine(line), "");
    }
    // Spaces around a line do not count against it; withLinesAdded() drops them when it writes.
    EXPECT_EQ(impressora::refusedLine("  paper-out at VendaItem#3 for 2 calls "), "");
    EXPECT_EQ(impressora::refusedLine("nothing"), vprinter::checkControlLine("nothing"));
}

TEST(ControlLines, LinesAddedAndRemovedLeaveTheOthersAsWritten)
{
    // The last line has no line break, so one is put in first; otherwise the two would join into
    // one unreadable line.
    EXPECT_EQ(impressora::withLinesAdded("paper-low", {" offline for 10s "}), "paper-low\noffline for 10s\n");
    EXPECT_EQ(impressora::withLinesAdded("", {"offline for 10s"}), "offline for 10s\n");
    EXPECT_EQ(impressora::withLinesRemoved("a\r\nb\r\nc", {2}), "a\r\nc");
    EXPECT_EQ(impressora::withLinesRemoved("a\nb\nc\n", {1, 3}), "b\n");
    // A number past the end removes nothing.
    EXPECT_EQ(impressora::withLinesRemoved("a\n", {5}), "a\n");
}

TEST(ControlLines, TheSwitchesRewriteOnlyTheirOwnLines)
{
    struct Case {
        const char *what;
        const char *before;
        vprinter::Conditions wanted;
        const char *after;
    };
    // A switch owns only the plain line. In the first case paper-out at VendaItem#3 is scheduled,
    // so switching paper-out on adds a line instead of finding one there; in the third, slow 20
    // becomes slow 250 where it stands and the scheduled slow 3000 is left alone.
    const Case cases[] = {
        {"switched on: at the end", "# mine\npaper-out at VendaItem#3\n", {true, false, false, false, 0},
         "# mine\npaper-out at VendaItem#3\npaper-out\n"},
        {"switched off: only it goes", "paper-low\npower-off at FechaCupom#1\noffline\n",
         {false, false, false, true, 0}, "power-off at FechaCupom#1\noffline\n"},
        {"the slowness changed in place", "slow 20\nslow 3000 only FechaCupom\n", {false, false, false, false, 250},
         "slow 250\nslow 3000 only FechaCupom\n"},
        {"a switch line twice: once", "offline\noffline\n", {false, false, false, true, 0}, "offline\n"},
        {"an empty file", "", {false, true, false, false, 0}, "paper-low\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string after = impressora::withConditions(c.before, c.wanted);
        EXPECT_EQ(after, c.after);
        // Reading back must pass over the scheduled lines: were slow 3000 only FechaCupom counted,
        // the slowness would not come back as 250.
        const vprinter::Conditions read = impressora::parseConditions(after);
        EXPECT_EQ(impressora::formatConditions(read), impressora::formatConditions(c.wanted))
            << "the switches read back as set";
    }
}

TEST(ControlLines, TheSessionAddsRemovesAndShowsTheLines)
{
    Scratch scratch;
    const impressora::PrinterFiles files = impressora::filesInFolder(scratch.folder());
    Scratch::write(files.control, "paper-low\n");
    impressora::Session view(files);
    // The first refresh reports the conditions as changed, since the session had not read them
    // before.
    ASSERT_TRUE(view.refresh().conditions);
    ASSERT_EQ(view.controlLines().size(), 1u);

    EXPECT_EQ(view.addControlLine("offline for 10s").failed, "");
    EXPECT_EQ(Scratch::text(files.control), "paper-low\noffline for 10s\n");
    // The edit tells two things: failed holds the words for the user, and refused says that the
    // line itself was turned down.
    const impressora::ControlEdit refused = view.addControlLine("nothing at all");
    EXPECT_EQ(refused.failed, vprinter::checkControlLine("nothing at all"));
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(Scratch::text(files.control), "paper-low\noffline for 10s\n") << "a refused line is not written";

    // The printer's status file comes later: the rows follow it.
    Scratch::write(vprinter::controlStatusPath(files.control),
                   vprinter::formatControlStatus({{1, LineState::Active, "paper-low", ""},
                                                  {2, LineState::Spent, "offline for 10s", ""}}));
    ASSERT_TRUE(view.refresh().conditions);
    ASSERT_EQ(view.controlLines().size(), 2u);
    EXPECT_EQ(view.controlLines()[1].tone, LineTone::Spent);

    // The switches keep the scheduled line.
    vprinter::Conditions on = view.conditions();
    // Starts from what the session read, so only these two switches differ from the file.
    on.paperLow = false;
    on.coverOpen = true;
    EXPECT_EQ(view.setConditions(on), "");
    EXPECT_EQ(Scratch::text(files.control), "offline for 10s\ncover-open\n");
    ASSERT_TRUE(view.refresh().conditions);

    // Removed as shown; a row whose line moved meanwhile is not.
    const ControlLineRow shown = view.controlLines().at(0);
    ASSERT_EQ(shown.text, "offline for 10s");
    Scratch::write(files.control, "# by hand\n" + Scratch::text(files.control));
    EXPECT_TRUE(view.removeControlLine(shown).refused);
    EXPECT_EQ(Scratch::text(files.control), "# by hand\noffline for 10s\ncover-open\n");
    ASSERT_TRUE(view.refresh().conditions);
    EXPECT_EQ(view.removeControlLine(view.controlLines().at(0)).failed, "");
    EXPECT_EQ(Scratch::text(files.control), "# by hand\ncover-open\n");
}

TEST(ControlLines, APrinterWithoutAControlFileSaysSo)
{
    Scratch scratch;
    impressora::Session view(impressora::journalAlone(scratch.path("journal.txt")));
    // Nowhere to write, so even a valid line is answered with a reason.
    EXPECT_NE(view.addControlLine("offline").failed, "");
    EXPECT_TRUE(view.controlLines().empty());
}

// The common lines are offered in the function names of the face the
// journal's calls were made through.
TEST(ControlLines, TheFaceIsTheOneTheJournalsCallsShow)
{
    struct Case {
        const char *journal;
        const char *face;
    };
    // With no calls the face is Dllmarv3. In the last case the first call belongs to no known
    // face, so it is passed over and the next one decides.
    const Case cases[] = {
        {"", "Dllmarv3"},
        {"VendaItem(\"1\") = 33\n", "Dllmarv3"},
        {"DLLQ7_IniciaDriver(\"COM1\") = 1\n", "DllQ7"},
        {"NoSuchFunction() = 0\nDLLQ7_ExecutaComando(0, \"VendeItem\") = 0\n", "DllQ7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.journal);
        // A folder and a session for each case, so no face is carried over from the journal
        // before.
        Scratch scratch;
        const impressora::PrinterFiles files = impressora::filesInFolder(scratch.folder());
        Scratch::write(files.journal, c.journal);
        impressora::Session view(files);
        view.refresh();
        EXPECT_EQ(view.face(), c.face);
    }
}

}  // namespace
