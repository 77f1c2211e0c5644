// Where the power went on the paper: the journal's power-off note on the
// call it went off in, that call's printed bytes (or the last printed
// before it), the tape line they end on, and the mark's row on the roll.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calls.h"
#include "entry.h"
#include "powercut.h"
#include "session.h"
#include "rolllayout.h"
#include "scratch.h"

namespace {

using impressora::test::Scratch;

// Ten bytes a line.
std::string tapeLines(int count, int first = 0)
{
    std::string text;
    for (int i = first; i < first + count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "LINHA %03d\n", i);
        text += line;
    }
    return text;
}

// The words go beneath the rule where the piece of paper ends, else on
// the blank right end of the last line printed, else nowhere: they never
// cover a printed character.
TEST(PowerCutOnThePaper, TheWordsStandWhereThePaperHasRoomForThem)
{
    impressora::Tape tape;
    // One piece of paper: the lines make no document of their own.
    tape.append("CURTA\n" + std::string(40, 'X') + "\nCURTA\nCURTA\n");
    const impressora::RollLayout layout(tape, {16, 12, 16});
    const std::string_view words = "energia interrompida";  // 20 columns, 22 with its blanks
    ASSERT_EQ(impressora::paperColumns(words), 20u);
    EXPECT_EQ(impressora::paperColumns("ação  "), 4u) << "characters, not bytes; trailing blanks left out";
    struct Case {
        const char *what;
        std::size_t linesBefore;
        std::optional<std::int64_t> textTop;
        std::size_t textColumn;
    };
    const std::int64_t height = layout.metrics().lineHeight;
    const Case cases[] = {
        {"the piece ends: beneath the rule, centred", 4, layout.lineTop(3) + height, (48 - 22) / 2},
        {"a short line: at its right end", 1, layout.lineTop(0), 48 - 22},
        {"a long line: nowhere", 2, std::nullopt, 0},
        {"before anything: nowhere", 0, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const impressora::PowerCutMark mark = impressora::powerCutMark(tape, layout, c.linesBefore, words, 48);
        EXPECT_EQ(mark.textTop, c.textTop);
        if (c.textTop) {
            EXPECT_EQ(mark.textColumn, c.textColumn);
        }
    }
    EXPECT_FALSE(impressora::powerCutMark(tape, layout, 4, std::string(47, 'x'), 48).textTop)
        << "words wider than the paper";
}

TEST(PowerCutOnThePaper, TheNoteIsKnownAloneOrWithItsLine)
{
    struct Case {
        const char *note;
        bool powerOff;
    };
    const Case cases[] = {
        {"power-off", true},          {"power-off (line 2)", true}, {"power-off (line x)", false},
        {"power-offline", false},     {"no power", false},          {"paper-out (line 2)", false},
        {"power-off (line 2", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(fiscal::journal::isPowerOffNote(c.note), c.powerOff);
        const std::string line = std::string("FechaCupom(\"X\") = 8 [") + c.note + "; tape 0-10]";
        const auto glance = fiscal::journal::glanceEntry(line);
        ASSERT_TRUE(glance.glance) << glance.error;
        EXPECT_EQ(glance.glance->powerOff, c.powerOff);
        const auto entry = fiscal::journal::parseEntry(line);
        ASSERT_TRUE(entry.entry);
        EXPECT_EQ(fiscal::journal::glanceOf(*entry.entry).powerOff, c.powerOff) << "the same from a parsed line";
    }
}

TEST(PowerCutOnThePaper, EachCutAtTheEndOfWhatItsCallPrintedElseOfTheLastPrinted)
{
    impressora::Calls calls;
    calls.append("InicializaDLL(\"COM1\") = 0 [tape 0-20]\n"
                 "VendaItem(\"1\") = 33 [tape 20-60]\n"
                 "FechaCupom(\"X\") = 8 [power-off (line 1); tape 60-80]\n"
                 "VendaItem(\"1\") = 8 [no power]\n"
                 "InicializaDLL(\"COM1\") = 0 [tape 80-100]\n"
                 "VendaItem(\"1\") = 8 [power-off]\n");
    EXPECT_EQ(calls.powerCuts(), (std::vector<std::uint64_t>{80, 100}));
    calls.clear();
    EXPECT_TRUE(calls.powerCuts().empty());
    calls.append("VendaItem(\"1\") = 8 [power-off]\n");
    EXPECT_EQ(calls.powerCuts(), (std::vector<std::uint64_t>{0})) << "before anything printed";
}

TEST(PowerCutOnThePaper, TheSessionGivesTheLinesPrintedBeforeEachCutAndTheRollItsRow)
{
    Scratch scratch;
    const impressora::PrinterFiles files = impressora::filesInFolder(scratch.folder());
    Scratch::write(files.tape, tapeLines(8));
    Scratch::write(files.journal, "VendaItem(\"1\") = 8 [power-off]\n"
                                  "InicializaDLL(\"COM1\") = 0 [tape 0-20]\n"
                                  "VendaItem(\"1\") = 33 [tape 20-60]\n"
                                  "FechaCupom(\"X\") = 8 [power-off (line 1); tape 60-75]\n"
                                  "VendaItem(\"1\") = 8 [power-off]\n");
    impressora::Session view(files);
    view.refresh();
    // Cut in the middle of line 7: it printed in part, and the mark goes below it.
    EXPECT_EQ(view.powerCuts(), (std::vector<std::size_t>{0, 8})) << "one mark where two cuts fall together";

    const impressora::RollLayout layout(view.tape(), {16, 12, 16});
    const impressora::PowerCutMark top = impressora::powerCutMark(view.tape(), layout, 0, "cut", 48);
    EXPECT_LT(top.rule, layout.lineTop(0)) << "above the first line";
    EXPECT_GE(top.rule, 0);
    EXPECT_FALSE(top.textTop) << "no room for words above the first line";
    const impressora::PowerCutMark below = impressora::powerCutMark(view.tape(), layout, 8, "cut", 48);
    EXPECT_GE(below.rule, layout.lineTop(7)) << "within the last line's row";
    EXPECT_LT(below.rule, layout.lineTop(7) + 16);

    // A cut past the tape read so far is not marked until its lines are there.
    Scratch::append(files.journal, "InicializaDLL(\"COM1\") = 0 [tape 80-100]\n"
                                   "VendaItem(\"1\") = 8 [power-off]\n");
    view.refresh();
    EXPECT_EQ(view.powerCuts(), (std::vector<std::size_t>{0, 8}));
    Scratch::append(files.tape, tapeLines(2, 8));
    view.refresh();
    EXPECT_EQ(view.powerCuts(), (std::vector<std::size_t>{0, 8, 10}));
}

}  // namespace
