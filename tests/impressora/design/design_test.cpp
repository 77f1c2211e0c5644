// The window's design data holds together: every command on one menu item,
// every place inside its pane and the panes inside the window, a switch for
// each of the printer's conditions, every text UTF-8.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "utf8.h"
#include "viewerdesign.h"

namespace {

namespace look = viewer::look;
using viewer::SaveScope;
using design::Rect;

bool inside(const Rect &inner, const Rect &outer)
{
    return inner.x >= 0 && inner.y >= 0 && inner.width > 0 && inner.height > 0 &&
           inner.x + inner.width <= outer.width && inner.y + inner.height <= outer.height;
}

std::string named(const Rect &r)
{
    return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + "}";
}

TEST(ViewerDesign, EachCommandIsOneMenuItemWithItsOwnText)
{
    std::set<look::Command> commands;
    std::set<std::string> texts;
    for (const look::Menu &menu : look::menus)
        for (const look::MenuItem &item : menu.items) {
            EXPECT_TRUE(commands.insert(item.command).second) << item.text << " twice";
            EXPECT_TRUE(texts.insert(item.text).second) << item.text << " twice";
            EXPECT_EQ(&look::menuItem(item.command), &item) << item.text;
        }
    EXPECT_EQ(commands.size(), std::size_t(look::Command::Quit) + 1) << "a command without a menu item";
}

TEST(ViewerDesign, PanesLieInsideTheWindowAndApart)
{
    const Rect client{0, 0, look::window.client.width, look::window.client.height};
    for (const look::Pane &a : look::panes) {
        EXPECT_TRUE(inside(a.place.rect, client)) << a.title << " " << named(a.place.rect);
        for (const look::Pane &b : look::panes) {
            if (&a == &b)
                continue;
            const Rect &p = a.place.rect, &q = b.place.rect;
            const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y ||
                               q.y + q.height <= p.y;
            EXPECT_TRUE(apart) << a.title << " overlaps " << b.title;
        }
        EXPECT_EQ(&look::pane(a.id), &a);
    }
    EXPECT_TRUE(inside(look::calls.alone.rect, client)) << named(look::calls.alone.rect);
}

TEST(ViewerDesign, EachPanesPlacesLieInsideIt)
{
    const auto size = [](look::PaneId id) {
        const Rect &r = look::pane(id).place.rect;
        return Rect{0, 0, r.width, r.height};
    };
    struct Case {
        const char *what;
        look::PaneId pane;
        Rect place;
    };
    std::vector<Case> cases = {
        {"paper view", look::PaneId::Paper, look::paper.view.rect},
        {"paper status", look::PaneId::Paper, look::paper.status.rect},
        {"memory table", look::PaneId::Memory, look::memory.table.rect},
        {"memory problem", look::PaneId::Memory, look::memory.problem.rect},
        {"function label", look::PaneId::Calls, look::calls.functionLabel.rect},
        {"function filter", look::PaneId::Calls, look::calls.functionFilter.rect},
        {"failures only", look::PaneId::Calls, look::calls.failuresOnly.rect},
        {"calls table", look::PaneId::Calls, look::calls.table.rect},
        {"summary label", look::PaneId::Calls, look::calls.summaryLabel.rect},
        {"summary table", look::PaneId::Calls, look::calls.summaryTable.rect},
        {"slow label", look::PaneId::Conditions, look::conditions.slowLabel.rect},
        {"slow field", look::PaneId::Conditions, look::conditions.slowField.rect},
        {"conditions note", look::PaneId::Conditions, look::conditions.note.rect},
        {"control lines", look::PaneId::Conditions, look::conditions.lines.rect},
        {"line field", look::PaneId::Conditions, look::conditions.lineField.rect},
        {"add", look::PaneId::Conditions, look::conditions.add.rect},
        {"remove", look::PaneId::Conditions, look::conditions.remove.rect},
        {"common lines", look::PaneId::Conditions, look::conditions.common.rect},
        {"snapshot name label", look::PaneId::Memory, look::memory.nameLabel.rect},
        {"snapshot name", look::PaneId::Memory, look::memory.nameField.rect},
        {"save", look::PaneId::Memory, look::memory.save.rect},
        {"snapshots", look::PaneId::Memory, look::memory.snapshots.rect},
        {"restore", look::PaneId::Memory, look::memory.restore.rect},
        {"snapshot answer", look::PaneId::Memory, look::memory.answer.rect},
    };
    for (const look::Switch &s : look::conditions.switches)
        cases.push_back({s.text, look::PaneId::Conditions, s.place.rect});
    for (const Case &c : cases)
        EXPECT_TRUE(inside(c.place, size(c.pane))) << c.what << " " << named(c.place);
}

// Each common line reads as a control line in both faces' terms, names
// only functions its face exports, and has a caption of its own.
TEST(ViewerDesign, TheCommonLinesAreControlLinesOfTheirFace)
{
    ASSERT_FALSE(look::conditions.commonLines.empty());
    for (const char *face : {"Dllmarv3", "DllQ7"}) {
        std::set<std::string> captions, lines;
        for (const look::CommonLine &common : look::conditions.commonLines) {
            const std::string line = common.lineFor(face);
            SCOPED_TRACE(std::string(face) + ": " + line);
            EXPECT_EQ(vprinter::checkControlLine(line), "");
            EXPECT_TRUE(captions.insert(common.captionFor(face)).second) << "a caption twice";
            EXPECT_TRUE(lines.insert(line).second) << "a line twice";
            const bool q7Names = line.find("ExecutaComando") != std::string::npos;
            const bool marv3Names = line.find("VendaItem") != std::string::npos ||
                                    line.find("FechaCupom") != std::string::npos;
            EXPECT_FALSE(std::string(face) == "DllQ7" ? marv3Names : q7Names) << "another face's function";
        }
    }
    EXPECT_EQ(std::string(look::conditions.commonLines[0].lineFor("another")),
              look::conditions.commonLines[0].dllmarv3);
}

// The drop-down offers the prompt, then each common line in the face's
// terms; an item picked is that line, the prompt none.
TEST(ViewerDesign, TheCommonLinesDropDownAndWhatAnItemWrites)
{
    const auto &common = look::conditions.commonLines;
    for (const char *face : {"Dllmarv3", "DllQ7", ""}) {
        SCOPED_TRACE(face);
        const std::vector<std::string> choices = look::commonChoices(face);
        ASSERT_EQ(choices.size(), common.size() + 1);
        EXPECT_EQ(choices[0], look::conditions.commonPrompt);
        EXPECT_EQ(look::commonLine(0, face), std::nullopt) << "the prompt writes nothing";
        EXPECT_EQ(look::commonLine(-1, face), std::nullopt);
        EXPECT_EQ(look::commonLine(int(common.size()) + 1, face), std::nullopt);
        for (std::size_t i = 0; i < common.size(); ++i) {
            EXPECT_EQ(choices[i + 1], common[i].captionFor(face));
            EXPECT_EQ(look::commonLine(int(i) + 1, face), std::string(common[i].lineFor(face)));
        }
    }
}

// Memory rows: every column a row of the design; a moved row's background
// the design's mark, a plain one the table's own.
TEST(ViewerDesign, TheMemoryColumnsAndTones)
{
    std::set<viewer::MemoryColumn> seen;
    for (const auto &column : look::memory.columns)
        seen.insert(column.id);
    EXPECT_EQ(seen, (std::set<viewer::MemoryColumn>{viewer::MemoryColumn::Label, viewer::MemoryColumn::Value}));
    EXPECT_EQ(look::memoryTone(viewer::MemoryTone::Changed), look::memory.changed);
    EXPECT_EQ(look::memoryTone(viewer::MemoryTone::Plain), std::nullopt);
}

// The note of a screen is the note of its printer's path, last edit and lines.
TEST(ViewerDesign, TheConditionsNoteOfAScreenWithoutAPrinter)
{
    const viewer::ConditionsScreen none;
    EXPECT_EQ(look::conditionsNote(none), look::conditionsNote("", {}, {}));
    EXPECT_EQ(look::conditionsNote(none), look::conditions.none);
}

TEST(ViewerDesign, AControlLinesRowShowsItsNumberTextAndState)
{
    const viewer::ControlLineRow row{7, "offline for 10s", "esgotada", viewer::LineTone::Spent, ""};
    std::set<look::LineColumn> seen;
    for (const auto &column : look::conditions.lineColumns)
        seen.insert(column.id);
    EXPECT_EQ(seen.size(), 3u) << "each of the row's fields a column";
    EXPECT_EQ(look::lineCell(row, look::LineColumn::Number), "7");
    EXPECT_EQ(look::lineCell(row, look::LineColumn::Text), row.text);
    EXPECT_EQ(look::lineCell(row, look::LineColumn::State), row.state);
    std::set<look::Colour> tones;
    for (const viewer::LineTone tone : {viewer::LineTone::Waiting, viewer::LineTone::Active, viewer::LineTone::Spent,
                                        viewer::LineTone::Unreadable, viewer::LineTone::Unread})
        tones.insert(look::lineTone(tone));
    EXPECT_EQ(tones.size(), 5u) << "every tone a colour of its own";
}

TEST(ViewerDesign, ASwitchForEachConditionOfThePrinter)
{
    const std::vector<bool vprinter::Conditions::*> conditions = {
        &vprinter::Conditions::paperOut, &vprinter::Conditions::paperLow, &vprinter::Conditions::coverOpen,
        &vprinter::Conditions::offline};
    ASSERT_EQ(look::conditions.switches.size(), conditions.size());
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        // Each switch turns on its own condition alone.
        vprinter::Conditions on;
        on.*(look::conditions.switches[i].condition) = true;
        for (std::size_t j = 0; j < conditions.size(); ++j)
            EXPECT_EQ(on.*(conditions[j]), i == j) << look::conditions.switches[i].text;
    }
}

TEST(ViewerDesign, EveryTextIsUtf8AndTheCaptionNamesThePrinter)
{
    std::vector<const char *> texts = {look::paper.following, look::paper.paused, look::paper.empty,
                                       look::calls.functionText, look::calls.everyFunction,
                                       look::calls.failuresOnlyText, look::calls.summaryText,
                                       look::conditions.slowText, look::conditions.writtenTo,
                                       look::conditions.writeFailed, look::saving.nothing, look::saving.failed,
                                       look::opening.chooseTitle, look::opening.otherFolder,
                                       look::paper.powerCutText, look::memory.nameText, look::memory.saveText,
                                       look::memory.restoreText, look::memory.restoreTitle,
                                       look::conditions.addText, look::conditions.removeText,
                                       look::conditions.commonPrompt, look::conditions.refused};
    for (const look::CommonLine &common : look::conditions.commonLines)
        texts.insert(texts.end(), {common.captionFor("Dllmarv3"), common.captionFor("DllQ7")});
    for (const auto &c : look::conditions.lineColumns)
        texts.push_back(c.title);
    for (const look::Pane &p : look::panes)
        texts.push_back(p.title);
    for (const auto &c : look::calls.columns)
        texts.push_back(c.title);
    for (const auto &c : look::calls.summary)
        texts.push_back(c.title);
    for (const look::Switch &s : look::conditions.switches)
        texts.push_back(s.text);
    for (const char *text : texts)
        EXPECT_TRUE(fiscal::text::isUtf8(text)) << text;
    EXPECT_EQ(look::caption("cupomtef"), std::string(look::kProgramName) + look::kCaptionSeparator + "cupomtef");
    EXPECT_EQ(look::caption(""), look::kProgramName);
}

// How columns share a table's width: fitting ones follow their text within
// their limits, fixed ones keep their width, the last takes the rest.
TEST(ViewerDesign, ColumnsFitTheirTextAndTheRestTakesWhatIsLeft)
{
    const int most = look::kFitMaximum, least = look::kRestMinimum;
    const struct {
        const char *name;
        std::vector<look::ColumnNeed> columns;
        int available;
        double scale;
        std::vector<int> widths;
    } rows[] = {
        {"a fitting column grows to its text", {{80, true, 150}, {100, false, 500}, {0, false, 0}},
         600, 1, {150, 100, 350}},
        {"never narrower than designed", {{80, true, 20}, {0, false, 0}}, 300, 1, {80, 220}},
        {"nor wider than the maximum", {{80, true, most * 3}, {0, false, 0}}, 2000, 1,
         {most, 2000 - most}},
        {"a fixed column ignores its text", {{100, false, 900}, {0, false, 0}}, 300, 1, {100, 200}},
        {"the rest keeps a minimum", {{200, false, 0}, {0, false, 0}}, 100, 1, {200, least}},
        {"a fitting rest is never cut", {{100, true, 0}, {0, true, 700}}, 300, 1, {100, 700}},
        {"designed widths scale", {{80, true, 0}, {0, false, 0}}, 400, 1.5, {120, 280}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(look::fittedWidths(row.columns, row.available, row.scale), row.widths);
    }
}

// A place follows the edges it is anchored to as its parent grows or
// shrinks, never to a size below nothing.
TEST(ViewerDesign, APlaceFollowsItsAnchoredEdges)
{
    const Rect at{10, 20, 100, 50};
    const look::Size wider{30, 12}, narrower{-30, -12}, gone{-500, -500};
    const struct {
        const char *name;
        look::Anchors anchors;
        look::Size growth;
        Rect placed;
    } rows[] = {
        {"left and top: stays", look::kStays, wider, at},
        {"all four: grows", look::kGrows, wider, {10, 20, 130, 62}},
        {"all four: shrinks", look::kGrows, narrower, {10, 20, 70, 38}},
        {"all four: no less than nothing", look::kGrows, gone, {10, 20, 0, 0}},
        {"taller: only its height", look::kTaller, wider, {10, 20, 100, 62}},
        {"taller, shrinking", look::kTaller, narrower, {10, 20, 100, 38}},
        {"wider at the bottom: moves down", look::kWiderAtBottom, wider, {10, 32, 130, 50}},
        {"at the bottom: moves down only", look::kAtBottom, wider, {10, 32, 100, 50}},
        {"at the bottom, shrinking: moves up", look::kAtBottom, narrower, {10, 8, 100, 50}},
        {"right and bottom only: moves", {false, false, true, true}, narrower, {-20, 8, 100, 50}},
        {"right and bottom only, far: keeps its size", {false, false, true, true}, gone,
         {-490, -480, 100, 50}},
        {"no edge: stays", {false, false, false, false}, wider, at},
        {"no growth: as designed", look::kGrows, {0, 0}, at},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(named(look::placed({at, row.anchors}, row.growth)), named(row.placed));
    }
}

// A journal opened alone: only the calls pane shows, in its own place, and
// the commands that save paper are off; a printer's folder shows all.
TEST(ViewerDesign, AJournalAloneShowsTheCallsPaneAloneAndSavesNoPaper)
{
    for (const look::Pane &pane : look::panes) {
        SCOPED_TRACE(pane.title);
        EXPECT_TRUE(look::paneShown(pane.id, false));
        EXPECT_EQ(look::paneShown(pane.id, true), pane.id == look::PaneId::Calls);
        EXPECT_EQ(look::panePlace(pane.id, false).rect, pane.place.rect) << "as designed";
    }
    EXPECT_EQ(look::panePlace(look::PaneId::Calls, true).rect, look::calls.alone.rect);
    EXPECT_TRUE(inside(look::calls.alone.rect, Rect{0, 0, look::window.client.width, look::window.client.height}))
        << named(look::calls.alone.rect);

    std::set<SaveScope> scopes;
    for (const look::Menu &menu : look::menus)
        for (const look::MenuItem &item : menu.items) {
            SCOPED_TRACE(item.text);
            EXPECT_TRUE(look::commandEnabled(item.command, false)) << "all on over a folder";
            bool saves = true;
            try {
                scopes.insert(look::saveScope(item.command));
                look::saveFormat(item.command);
            } catch (const std::logic_error &) {
                saves = false;
            }
            EXPECT_EQ(look::commandEnabled(item.command, true), !saves) << "alone, only the saves off";
        }
    EXPECT_EQ(scopes.size(), 2u) << "the menu saves a document and the roll";
}

}  // namespace

TEST(ViewerDesign, ByDefaultTheWindowLiesWithinANarrowWorkArea)
{
    const design::Rect narrow{100, 20, look::window.besideWidth - 50, 500};
    const design::Rect printer = look::defaultOuter(narrow);
    EXPECT_EQ(printer.x, narrow.x) << "from the work area's left edge";
    EXPECT_EQ(printer.y, narrow.y) << "and its top";
    EXPECT_EQ(printer.height, narrow.height) << "its full height";
    EXPECT_EQ(printer.width, narrow.width) << "as wide as the work area";
}
