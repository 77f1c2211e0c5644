// The paper pane's roll without a window: following the printing and
// pausing, the selection and keys, the marked lines brought into view, a
// restarted tape, and what a band of the roll lists to paint.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "paper.h"
#include "rollband.h"
#include "rollscreen.h"
#include "tape.h"

namespace {

using impressora::PaperTone;
using impressora::RollKey;
using impressora::RollScreen;
using impressora::RollStatus;

// The tests below write the height of a line as a plain 16 when they work out rows, so a change to
// these metrics has to be carried into each of those sums as well.
constexpr impressora::RollMetrics kMetrics{16, 12, 16};
constexpr std::string_view kWords = "energia interrompida";
// Passed both to the screen and to rollBand(); the band test gives the same words and columns to
// powerCutMark(), so its expected cuts are measured from the same text as the drawn ones.
constexpr impressora::RollText kText{vprinter::kColumns, kWords};
constexpr int kView = 10 * 16;  // ten lines high

// A coupon of `items` item lines between its heading and its closing rule.
std::string coupon(int number, int items)
{
    // The text has items + 5 lines: rule, heading, dashes, COO, the items, rule. Ten items make 15
    // lines, 240 rows, so one coupon is already taller than the 160-row view; the tests of
    // scrolling and marking rely on that.
    const std::string rule(vprinter::kColumns, '='), dash(vprinter::kColumns, '-');
    char coo[16];
    // "COO: " with six digits and the terminator takes 12 of the 16 bytes; snprintf cuts off
    // anything longer rather than writing past the buffer.
    std::snprintf(coo, sizeof coo, "COO: %06d", number);
    std::string text =
        rule + "\n" + vprinter::centred("IMPRESSORA FISCAL VIRTUAL") + "\n" + dash + "\n" + coo + "\n";
    for (int i = 0; i < items; ++i)
        text += "ITEM " + std::to_string(i) + "\n";
    return text + rule + "\n";
}

class Roll : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int c = 0; c < 6; ++c)
            tape.append(coupon(c + 1, 10));
        // The tests address the second and third coupon as document(1) and document(2), so a tape
        // split otherwise would make their expectations meaningless. A fatal failure here keeps
        // the test body from running.
        ASSERT_EQ(tape.documentCount(), 6u) << "each coupon a piece of paper";
        screen.resize(kView);
        screen.setTape(&tape);
    }
    // Built anew from the tape at each call, so it takes in whatever has been appended by then. It
    // gives positions on the roll, independent of the screen's scroll.
    impressora::RollLayout layout() const { return impressora::RollLayout(tape, kMetrics); }

    // Declared before the screen, which is handed a pointer to it: members are destroyed in
    // reverse order, so the tape outlives the screen.
    impressora::Tape tape;
    RollScreen screen{kMetrics, kText};
};

// Each step acts on the same screen, one after the other.
TEST_F(Roll, FollowsAtTheBottomPausesWhenScrolledUpAndResumesAtTheBottom)
{
    struct Step {
        const char *what;
        std::function<unsigned()> act;
        bool following;
        // A function rather than a number, since it is called after the step has acted: printing
        // and resizing move the bottom that most tops are measured from.
        std::function<std::int64_t()> top;  // where the view's top is after it
        bool turned;                        // following() changed
    };
    // Reads the lowest top at the time of the call, so one lambda serves before and after the roll
    // grows.
    const auto bottom = [&] { return screen.lowestTop(); };
    std::int64_t before = 0;  // the top before the step
    // Each step starts from where the last one left the screen, so their order can't be changed
    // freely. For instance the wheel leaves the top 48 rows above the bottom; a view 16 rows
    // taller lowers the bottom's top by 16 while the top stays, leaving 32, and the old height
    // makes it 48 again. The first step gives the screen the tape it already has, and setTape()
    // reports kFollowing all the same.
    const Step steps[] = {
        {"a new tape: at the bottom", [&] { return screen.setTape(&tape); }, true, bottom, true},
        {"more printed: still at the bottom", [&] { tape.append(coupon(7, 3)); return screen.tapeChanged(false); },
         true, bottom, false},
        {"a line up pauses", [&] { return screen.scrollLines(-1); }, false, [&] { return bottom() - 16; }, true},
        {"more printed while paused: the paper stays",
         [&] { tape.append(coupon(8, 3)); return screen.tapeChanged(false); }, false, [&] { return before; }, false},
        {"End resumes", [&] { return screen.key(RollKey::End); }, true, bottom, true},
        {"a wheel's click away scrolls three lines up", [&] { return screen.wheel(RollScreen::kWheelNotch); },
         false, [&] { return bottom() - 3 * 16; }, true},
        {"a taller view keeps the top", [&] { return screen.resize(kView + 16); }, false,
         [&] { return bottom() - 2 * 16; }, false},
        {"back to the view's height", [&] { return screen.resize(kView); }, false,
         [&] { return bottom() - 3 * 16; }, false},
        {"scrolling down to the bottom resumes", [&] { return screen.scrollPages(5); }, true, bottom, true},
        {"Home: the roll's top, paused", [&] { return screen.key(RollKey::Home); }, false, [] { return 0; }, true},
        {"a page down keeps a line of the last", [&] { return screen.key(RollKey::PageDown); }, false,
         [] { return kView - 16; }, false},
        {"a scroll past the bottom stops there, following", [&] { return screen.scrollTo(bottom() + 1000); }, true,
         bottom, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // Has to be read before the step acts: the step that prints while paused compares the new
        // top with this one through its captured reference.
        before = screen.top();
        const unsigned change = step.act();
        EXPECT_EQ(screen.following(), step.following);
        EXPECT_EQ(screen.top(), step.top());
        // Only this bit is tested, since a step may report other changes along with it.
        EXPECT_EQ((change & RollScreen::kFollowing) != 0, step.turned) << "told that it turned";
        EXPECT_EQ(screen.status(), step.following ? RollStatus::Following : RollStatus::Paused);
    }
}

TEST(RollStatusLine, EmptyWithoutATapeOrWithoutLines)
{
    RollScreen screen{kMetrics, kText};
    // The view gets its height first, so that an empty roll is due to the tape alone.
    screen.resize(kView);
    EXPECT_EQ(screen.status(), RollStatus::Empty) << "no tape";
    EXPECT_TRUE(screen.drawn().empty);
    impressora::Tape tape;
    screen.setTape(&tape);
    EXPECT_EQ(screen.status(), RollStatus::Empty) << "no line yet";
    EXPECT_TRUE(screen.drawn().empty) << "the empty note drawn";
    // Compared whole, not by one bit: a click on an empty roll may report no change of any kind.
    EXPECT_EQ(screen.click(20), RollScreen::kNothing) << "nothing to pick";
    tape.append("UMA LINHA\n");
    // The screen is told of lines appended to its tape by this call; false says that the tape grew
    // rather than started again.
    screen.tapeChanged(false);
    EXPECT_EQ(screen.status(), RollStatus::Following);
    EXPECT_FALSE(screen.drawn().empty);
}

TEST_F(Roll, AClickPicksTheLineUnderItAndNothingOnTheDeskOrAMargin)
{
    // With the top at 0, a height in the view equals a height on the roll, so positions from the
    // layout can be clicked as they are.
    screen.key(RollKey::Home);
    const impressora::RollLayout whole = layout();
    struct Case {
        const char *what;
        std::int64_t y;
        std::optional<std::size_t> picked;
    };
    // A line owns its 16 rows from lineTop() to lineTop() + 15, and the row just above the first
    // belongs to the margin. The last case lies below the 160 rows of the view, so it also shows
    // that click() goes by the roll's rows and not by the view's height.
    const Case cases[] = {
        {"the first line's top row", whole.lineTop(0), 0},
        {"the second line's last row", whole.lineTop(1) + 15, 1},
        {"the desk above the first piece", 0, std::nullopt},
        {"the first piece's top margin", whole.lineTop(0) - 1, std::nullopt},
        {"the second piece's first line", whole.lineTop(tape.document(1).firstLine) + 8,
         tape.document(1).firstLine},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A line that no case expects to be picked: a click that hits must replace it and a click
        // that misses must leave it, so the two can't be confused.
        screen.pick(99);
        const unsigned change = screen.click(c.y);
        EXPECT_EQ((change & RollScreen::kSelected) != 0, c.picked.has_value()) << "told of a pick";
        EXPECT_EQ(screen.selected(), c.picked ? c.picked : std::optional<std::size_t>(99));
        EXPECT_EQ(screen.top(), 0) << "a click does not scroll";
    }
}

// Up and Down move the selection while it can move, else scroll a line;
// a moved selection is brought into view by the least scroll.
TEST_F(Roll, KeysMoveTheSelectionAndScrollAtItsEnds)
{
    const std::size_t last = tape.lineCount() - 1;
    struct Case {
        const char *what;
        std::optional<std::size_t> selected;
        std::int64_t top;
        RollKey key;
        std::optional<std::size_t> after;
        std::function<std::int64_t()> topAfter;
    };
    // Lays the roll out again at each call; the cases use it only for tops that depend on the
    // pieces' margins and gaps.
    const auto lineTop = [&](std::size_t line) { return layout().lineTop(line); };
    const Case cases[] = {
        {"none selected: Up scrolls", std::nullopt, 160, RollKey::Up, std::nullopt, [] { return 144; }},
        {"none selected: Down scrolls", std::nullopt, 160, RollKey::Down, std::nullopt, [] { return 176; }},
        {"Down moves it", 3, 0, RollKey::Down, 4, [] { return 0; }},
        {"Up moves it", 3, 0, RollKey::Up, 2, [] { return 0; }},
        {"the first line: Up scrolls instead", 0, 32, RollKey::Up, 0, [] { return 16; }},
        {"the last line: Down scrolls instead", last, 0, RollKey::Down, last, [] { return 16; }},
        {"below the view: scrolled until its foot shows", 20, 0, RollKey::Down, 21,
         [&] { return lineTop(21) + 16 - kView; }},
        {"above the view: scrolled until its top shows", 20, 1000, RollKey::Up, 19, [&] { return lineTop(19); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case afresh at the bottom, following. The scroll comes last, so the case
        // begins at its own top whatever the calls before it did.
        screen.setTape(&tape);
        if (c.selected)
            screen.pick(*c.selected);
        screen.scrollTo(c.top);
        const unsigned change = screen.key(c.key);
        EXPECT_EQ(screen.selected(), c.after);
        // At the first and last line the key scrolls but leaves the selection, so no kSelected may
        // be reported there.
        EXPECT_EQ((change & RollScreen::kSelected) != 0, c.after != c.selected) << "told of a moved selection";
        EXPECT_EQ(screen.top(), c.topAfter());
    }
}

TEST_F(Roll, MarkedLinesAreBroughtIntoViewUnlessTheSelectedLineIsAmongThem)
{
    const impressora::RollLayout whole = layout();
    const impressora::Document second = tape.document(1), third = tape.document(2);
    // The height of the second coupon's lines alone, without its margins.
    const std::int64_t secondTall = std::int64_t(second.lineCount) * 16;
    struct Case {
        const char *what;
        std::int64_t top;
        std::optional<std::size_t> selected;
        std::size_t first, count;
        std::int64_t topAfter;
    };
    // Four lines take 64 of the view's 160 rows, so centring leaves (160 - 64) / 2 = 48 rows above
    // them. Fifteen lines take 240 and can't fit, so their first line goes to the top of the view.
    // An empty range has nothing to bring and leaves the top alone.
    const Case cases[] = {
        {"fits: in the middle of the view", 0, std::nullopt, third.firstLine, 4,
         whole.lineTop(third.firstLine) - (kView - 4 * 16) / 2},
        {"taller than the view: from its first line", 0, std::nullopt, second.firstLine, second.lineCount,
         whole.lineTop(second.firstLine)},
        {"already in view: stays", whole.lineTop(second.firstLine), std::nullopt, second.firstLine + 1, 2,
         whole.lineTop(second.firstLine)},
        {"the selected line among them: stays", 0, third.firstLine + 1, third.firstLine, 4, 0},
        {"the selected line elsewhere: brought", 0, 1, third.firstLine, 4,
         whole.lineTop(third.firstLine) - (kView - 4 * 16) / 2},
        {"nothing to mark: stays", 0, std::nullopt, 0, 0, 0},
    };
    ASSERT_GT(secondTall, kView) << "a piece taller than the view";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        screen.setTape(&tape);
        if (c.selected)
            screen.pick(*c.selected);
        screen.scrollTo(c.top);
        screen.mark(c.first, c.count);
        EXPECT_EQ(screen.top(), c.topAfter);
        // Marking goes by the same rule as scrolling: the roll follows only if the view ends up at
        // the lowest top.
        EXPECT_EQ(screen.following(), c.topAfter == screen.lowestTop());
        // The selected tone wins over the marked one on a line that is both.
        for (std::size_t line = c.first; line < c.first + c.count; ++line)
            EXPECT_EQ(screen.marks().toneOf(line), line == c.selected ? PaperTone::Selected : PaperTone::Marked);
        // The line just past the range, to catch a range that reaches one line too far; with a
        // count of 0 this is the first line itself.
        EXPECT_EQ(screen.marks().toneOf(c.first + c.count), c.first + c.count == c.selected ? PaperTone::Selected
                                                                                            : PaperTone::Plain);
    }
}

// A restarted tape is new paper: no selection or marks of the old, and it
// follows again; a tape that grew keeps them.
TEST_F(Roll, ARestartedTapeDropsTheSelectionAndMarksAndFollows)
{
    // The grown tape goes first, because the restarted pass clears the tape that both share.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "restarted" : "grown");
        screen.setTape(&tape);
        screen.pick(5);
        screen.mark(10, 3);
        // Pauses the roll at its top, so that following again after a restart is a change that can
        // be seen.
        screen.scrollTo(0);
        ASSERT_FALSE(screen.following());
        if (restarted) {
            tape.clear();
            tape.append(coupon(1, 2));
        } else {
            tape.append(coupon(9, 2));
        }
        // Called once the tape is in its new state. The flag alone tells the screen to drop what
        // referred to old line numbers, which would otherwise point at unrelated lines of the new
        // paper.
        const unsigned change = screen.tapeChanged(restarted);
        EXPECT_EQ(screen.selected(), restarted ? std::nullopt : std::optional<std::size_t>(5));
        EXPECT_EQ(screen.marks().markedCount, restarted ? 0u : 3u);
        EXPECT_EQ(screen.following(), restarted);
        EXPECT_EQ(screen.top(), restarted ? screen.lowestTop() : 0);
        EXPECT_EQ((change & RollScreen::kFollowing) != 0, restarted);
        // Losing the selection to a restart isn't reported as a pick, though selected() has become
        // empty.
        EXPECT_EQ(change & RollScreen::kSelected, 0u) << "nothing picked";
    }
}

// The band lists every piece and line whose rows reach into it, each on
// its background, and the cuts whose rule or words do.
TEST_F(Roll, ABandListsWhatReachesIntoIt)
{
    const impressora::RollLayout whole = layout();
    // Both spans are half open, so touching isn't reaching: a piece that ends at the row where the
    // band starts is left out.
    const auto reaches = [](std::int64_t from, std::int64_t to, std::int64_t top, std::int64_t bottom) {
        return from < bottom && to > top;
    };
    const std::size_t cutAtEnd = tape.document(1).firstLine + tape.document(1).lineCount;  // the second ends
    // Out of order on purpose of the comparison below: the rules are compared in sequence, so the
    // band has to list cuts in the order of the marks. They cover a cut before any line, one where
    // a document ends, and one inside a piece.
    const std::vector<std::size_t> cuts = {0, cutAtEnd, 7};
    impressora::RollMarks marks;
    marks.selected = 6;
    marks.markedFirst = 4;
    marks.markedCount = 4;
    marks.powerCuts = cuts;
    struct Band {
        const char *what;
        std::int64_t top, bottom;
    };
    // The gap alone starts at one piece's bottom and ends at the next one's top, so by half-open
    // spans it holds no piece and no line.
    const Band bands[] = {
        {"the roll's top", 0, kView},
        {"from inside the first piece's foot", whole.piece(0).bottom - 4, whole.piece(0).bottom + 200},
        {"the gap alone", whole.piece(0).bottom, whole.piece(1).top},
        {"the whole roll", 0, whole.height()},
    };
    for (const Band &band : bands) {
        SCOPED_TRACE(band.what);
        // Positions in the result count from the band's top, so band.top is added back before
        // comparing them with the layout's.
        const impressora::RollBand drawn = impressora::rollBand(tape, whole, marks, kText, band.top, band.bottom);
        std::vector<std::int64_t> pieces, expectedPieces;
        for (const auto &piece : drawn.pieces)
            pieces.push_back(piece.top + band.top);
        for (std::size_t d = 0; d < whole.documentCount(); ++d) {
            if (reaches(whole.piece(d).top, whole.piece(d).bottom, band.top, band.bottom))
                expectedPieces.push_back(whole.piece(d).top);
        }
        EXPECT_EQ(pieces, expectedPieces) << "the pieces in it";
        std::vector<std::int64_t> lines, expectedLines;
        for (const auto &line : drawn.lines) {
            lines.push_back(line.top + band.top);
            // Finds the line again from its drawn position, so text and tone are checked against
            // the line that belongs at that height, not against the order of the list.
            const std::size_t index = *whole.lineAt(line.top + band.top);
            EXPECT_EQ(line.text, tape.line(index));
            EXPECT_EQ(line.tone, marks.toneOf(index));
        }
        for (std::size_t line = 0; line < tape.lineCount(); ++line) {
            if (reaches(whole.lineTop(line), whole.lineTop(line) + 16, band.top, band.bottom))
                expectedLines.push_back(whole.lineTop(line));
        }
        EXPECT_EQ(lines, expectedLines) << "the lines in it";
        std::vector<std::int64_t> rules, expectedRules;
        for (const auto &cut : drawn.cuts)
            rules.push_back(cut.rule + band.top);
        for (const std::size_t cut : cuts) {
            // The expected position comes from the function for a single cut, so this checks which
            // cuts the band lists and leaves open where a rule should lie.
            const impressora::PowerCutMark mark = impressora::powerCutMark(tape, whole, cut, kWords, kText.columns);
            // A cut spans its one-row rule and its 16 rows of words, whichever is higher. With the
            // rule at 100 and words from 84, it runs from 84 up to 101.
            const std::int64_t from = std::min(mark.rule, mark.textTop.value_or(mark.rule));
            const std::int64_t to = std::max(mark.rule + 1, mark.textTop.value_or(mark.rule) + 16);
            if (reaches(from, to, band.top, band.bottom))
                expectedRules.push_back(mark.rule);
        }
        EXPECT_EQ(rules, expectedRules) << "the cuts in it";
    }
}

// A saved document lists its own piece, lines and cuts, not its neighbours'.
TEST_F(Roll, ADocumentsBandHoldsItsOwnCutsAlone)
{
    const impressora::RollLayout whole = layout();
    const impressora::Document second = tape.document(1);
    impressora::RollMarks marks;
    marks.powerCuts = {second.firstLine + 2, second.firstLine + second.lineCount + 3};  // in the second, the third
    const impressora::RollLayout::Piece piece = whole.piece(1);
    // The rows asked for are those of the whole roll, so the neighbours are kept out by the
    // document chosen and not by height. The band starts at 0, so its positions equal the
    // layout's.
    const impressora::RollBand drawn = impressora::rollBand(tape, whole, marks, kText, 0, whole.height(), 1, 1);
    // Fatal, since the next line indexes the list; the same holds for the lines and cuts below.
    ASSERT_EQ(drawn.pieces.size(), 1u);
    EXPECT_EQ(drawn.pieces[0].top, piece.top);
    ASSERT_EQ(drawn.lines.size(), second.lineCount);
    EXPECT_EQ(drawn.lines.front().top, whole.lineTop(second.firstLine));
    ASSERT_EQ(drawn.cuts.size(), 1u) << "the second document's cut alone";
    // A cut is numbered by the line that follows it: one at the second document's third line has
    // its rule on the last of the 16 rows of the line before.
    EXPECT_EQ(drawn.cuts[0].rule, whole.lineTop(second.firstLine + 1) + 15) << "below its second line";
}

TEST(RollStrip, InTheMiddleOrAtTheLeft)
{
    // Half of what is left over: (500 - 400) / 2 = 50. For a view of 300 the same sum would be
    // -50, which is held at 0 so that the strip's left edge stays visible.
    EXPECT_EQ(impressora::stripLeft(500, 400), 50);
    EXPECT_EQ(impressora::stripLeft(400, 400), 0);
    EXPECT_EQ(impressora::stripLeft(300, 400), 0) << "a narrow view: from its left";
}

}  // namespace
