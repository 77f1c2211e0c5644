// The window's design data holds together: every command on one menu item,
// every place inside its pane and the panes inside the window, a switch for
// each of the printer's conditions, every text UTF-8.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "utf8.h"
#include "impressoradesign.h"

namespace {

using impressora::SaveScope;
using design::Rect;

// Takes inner in outer's own coordinates: outer.x and outer.y play no part, so the outer rectangle
// counts as starting at 0, 0. Sharing an edge passes: {90, 0, 10, 50} fits a 100 by 50 outer,
// since 90 + 10 is not above 100. A width or height of zero fails, so a place left without a size
// is caught too.
bool inside(const Rect &inner, const Rect &outer)
{
    return inner.x >= 0 && inner.y >= 0 && inner.width > 0 && inner.height > 0 &&
           inner.x + inner.width <= outer.width && inner.y + inner.height <= outer.height;
}

// Spells a rectangle out as "{x, y, width, height}" for failure messages. The anchoring test also
// compares two of these texts in place of the rectangles, so a mismatch there prints all four
// numbers of both sides.
std::string named(const Rect &r)
{
    return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + "}";
}

// Walks all menus as one list, so a command or a text repeated in two different menus is caught
// just like one repeated within a menu.
TEST(ImpressoraDesign, EachCommandIsOneMenuItemWithItsOwnText)
{
    std::set<impressora::design::Command> commands;
    std::set<std::string> texts;
    for (const impressora::design::Menu &menu : impressora::design::menus)
        for (const impressora::design::MenuItem &item : menu.items) {
            // insert().second is false when the value was already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(commands.insert(item.command).second) << item.text << " twice";
            EXPECT_TRUE(texts.insert(item.text).second) << item.text << " twice";
            // Compares addresses, not contents: menuItem() has to hand back the very element of
            // the menus table. Returning an equal item kept elsewhere would fail here.
            EXPECT_EQ(&impressora::design::menuItem(item.command), &item) << item.text;
        }
    // Counts on Quit being the last enumerator and on the values running from 0 without gaps. Were
    // Quit 11, the set would have to hold 12 commands. A command added after Quit would escape
    // this check, so new ones belong before it.
    EXPECT_EQ(commands.size(), std::size_t(impressora::design::Command::Quit) + 1) << "a command without a menu item";
}

// Checks each pane against the client area and then against each other pane. Both orders of a pair
// are tried, so one overlap is reported twice, once from each side.
TEST(ImpressoraDesign, PanesLieInsideTheWindowAndApart)
{
    // Panes are placed relative to the client area, so it starts at 0, 0 whatever the window's
    // position on the screen.
    const Rect client{0, 0, impressora::design::window.client.width, impressora::design::window.client.height};
    for (const impressora::design::Pane &a : impressora::design::panes) {
        EXPECT_TRUE(inside(a.place.rect, client)) << a.title << " " << named(a.place.rect);
        for (const impressora::design::Pane &b : impressora::design::panes) {
            // Skips a pane's comparison with itself by address. Two separate panes with equal
            // contents are still compared, and so reported as overlapping.
            if (&a == &b)
                continue;
            const Rect &p = a.place.rect, &q = b.place.rect;
            // Two rectangles are apart when one ends at or before the other's start on either
            // axis. Touching is allowed: a pane from x 0 with width 400 is apart from one starting
            // at x 400.
            const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y ||
                               q.y + q.height <= p.y;
            EXPECT_TRUE(apart) << a.title << " overlaps " << b.title;
        }
        // Ties the lookup to the table itself. It also catches two panes with the same id, since
        // pane(id) can give the address of just one of them.
        EXPECT_EQ(&impressora::design::pane(a.id), &a);
    }
    // The calls pane has a second place for a journal opened alone. It is left out of the overlap
    // check above because it replaces the ordinary layout and so may cover other panes' places.
    EXPECT_TRUE(inside(impressora::design::calls.alone.rect, client)) << named(impressora::design::calls.alone.rect);
}

// Gathers the controls with the pane that holds them, then checks all in one loop, so a failure
// names the control and its rectangle.
TEST(ImpressoraDesign, EachPanesPlacesLieInsideIt)
{
    // Gives the pane's rectangle moved to 0, 0, because the places of controls are measured from
    // their pane's corner and not from the window's. A control at x 5 in a pane at x 400 is thus
    // tested as 5.
    const auto size = [](impressora::design::PaneId id) {
        const Rect &r = impressora::design::pane(id).place.rect;
        return Rect{0, 0, r.width, r.height};
    };
    struct Case {
        const char *what;
        impressora::design::PaneId pane;
        Rect place;
    };
    // Listed by hand: a control added to the design is not checked until it has a row here. The
    // pane in each row must be the one the control is placed in, as its size is the limit.
    std::vector<Case> cases = {
        {"paper view", impressora::design::PaneId::Paper, impressora::design::paper.view.rect},
        {"paper status", impressora::design::PaneId::Paper, impressora::design::paper.status.rect},
        {"memory table", impressora::design::PaneId::Memory, impressora::design::memory.table.rect},
        {"memory problem", impressora::design::PaneId::Memory, impressora::design::memory.problem.rect},
        {"function label", impressora::design::PaneId::Calls, impressora::design::calls.functionLabel.rect},
        {"function filter", impressora::design::PaneId::Calls, impressora::design::calls.functionFilter.rect},
        {"failures only", impressora::design::PaneId::Calls, impressora::design::calls.failuresOnly.rect},
        {"calls table", impressora::design::PaneId::Calls, impressora::design::calls.table.rect},
        {"summary label", impressora::design::PaneId::Calls, impressora::design::calls.summaryLabel.rect},
        {"summary table", impressora::design::PaneId::Calls, impressora::design::calls.summaryTable.rect},
        {"slow label", impressora::design::PaneId::Conditions, impressora::design::conditions.slowLabel.rect},
        {"slow field", impressora::design::PaneId::Conditions, impressora::design::conditions.slowField.rect},
        {"conditions note", impressora::design::PaneId::Conditions, impressora::design::conditions.note.rect},
        {"control lines", impressora::design::PaneId::Conditions, impressora::design::conditions.lines.rect},
        {"line field", impressora::design::PaneId::Conditions, impressora::design::conditions.lineField.rect},
        {"add", impressora::design::PaneId::Conditions, impressora::design::conditions.add.rect},
        {"remove", impressora::design::PaneId::Conditions, impressora::design::conditions.remove.rect},
        {"common lines", impressora::design::PaneId::Conditions, impressora::design::conditions.common.rect},
        {"snapshot name label", impressora::design::PaneId::Memory, impressora::design::memory.nameLabel.rect},
        {"snapshot name", impressora::design::PaneId::Memory, impressora::design::memory.nameField.rect},
        {"save", impressora::design::PaneId::Memory, impressora::design::memory.save.rect},
        {"snapshots", impressora::design::PaneId::Memory, impressora::design::memory.snapshots.rect},
        {"restore", impressora::design::PaneId::Memory, impressora::design::memory.restore.rect},
        {"snapshot answer", impressora::design::PaneId::Memory, impressora::design::memory.answer.rect},
    };
    // The switches come from the design's own list, so a new one is checked without a row of its
    // own.
    for (const impressora::design::Switch &s : impressora::design::conditions.switches)
        cases.push_back({s.text, impressora::design::PaneId::Conditions, s.place.rect});
    for (const Case &c : cases)
        EXPECT_TRUE(inside(c.place, size(c.pane))) << c.what << " " << named(c.place);
}

// Each common line reads as a control line in both faces' terms, names
// only functions its face exports, and has a caption of its own.
TEST(ImpressoraDesign, TheCommonLinesAreControlLinesOfTheirFace)
{
    // Stops the test on an empty list, because the last check reads element 0 and the loop would
    // otherwise pass without checking anything.
    ASSERT_FALSE(impressora::design::conditions.commonLines.empty());
    for (const char *face : {"Dllmarv3", "DllQ7"}) {
        // Made anew for each face: captions and lines must differ within one face, while the two
        // faces may share a line that names no function.
        std::set<std::string> captions, lines;
        for (const impressora::design::CommonLine &common : impressora::design::conditions.commonLines) {
            const std::string line = common.lineFor(face);
            SCOPED_TRACE(std::string(face) + ": " + line);
            // An empty answer from checkControlLine() means the line was accepted; otherwise its
            // text appears in the failure message.
            EXPECT_EQ(vprinter::checkControlLine(line), "");
            EXPECT_TRUE(captions.insert(common.captionFor(face)).second) << "a caption twice";
            EXPECT_TRUE(lines.insert(line).second) << "a line twice";
            // Recognises another face's functions by three names alone. A common line that uses a
            // further function needs its name added to these searches, or a mix-up between the
            // faces would pass unnoticed.
            const bool q7Names = line.find("ExecutaComando") != std::string::npos;
            const bool marv3Names = line.find("VendaItem") != std::string::npos ||
                                    line.find("FechaCupom") != std::string::npos;
            // The comparison is evaluated before the conditional: for DllQ7 the line must hold no
            // Dllmarv3 name, and for Dllmarv3 no DllQ7 name.
            EXPECT_FALSE(std::string(face) == "DllQ7" ? marv3Names : q7Names) << "another face's function";
        }
    }
    // A face the design does not know gets the Dllmarv3 wording, not an empty line.
    EXPECT_EQ(std::string(impressora::design::conditions.commonLines[0].lineFor("another")),
              impressora::design::conditions.commonLines[0].dllmarv3);
}

// The drop-down offers the prompt, then each common line in the face's
// terms; an item picked is that line, the prompt none.
TEST(ImpressoraDesign, TheCommonLinesDropDownAndWhatAnItemWrites)
{
    const auto &common = impressora::design::conditions.commonLines;
    // The empty face stands for a printer whose face is not known. The drop-down must still be
    // complete then, and its items must match the lines they write.
    for (const char *face : {"Dllmarv3", "DllQ7", ""}) {
        SCOPED_TRACE(face);
        const std::vector<std::string> choices = impressora::design::commonChoices(face);
        // Fatal on a wrong count because the loop below indexes choices up to common.size().
        ASSERT_EQ(choices.size(), common.size() + 1);
        EXPECT_EQ(choices[0], impressora::design::conditions.commonPrompt);
        // Index 0 is the prompt, so the lines are numbered from 1. With three common lines, 1 to 3
        // write something, while 0, -1 and 4 give nullopt. The out-of-range cases must be answered
        // without reading past the list.
        EXPECT_EQ(impressora::design::commonLine(0, face), std::nullopt) << "the prompt writes nothing";
        EXPECT_EQ(impressora::design::commonLine(-1, face), std::nullopt);
        EXPECT_EQ(impressora::design::commonLine(int(common.size()) + 1, face), std::nullopt);
        for (std::size_t i = 0; i < common.size(); ++i) {
            EXPECT_EQ(choices[i + 1], common[i].captionFor(face));
            // The drop-down is one ahead of commonLines: item i + 1 shows the caption of common[i]
            // and writes the line of common[i]. Changing the offset on one side only would write a
            // different line from the one shown.
            EXPECT_EQ(impressora::design::commonLine(int(i) + 1, face), std::string(common[i].lineFor(face)));
        }
    }
}

// Memory rows: every column a row of the design; a moved row's background
// the design's mark, a plain one the table's own.
TEST(ImpressoraDesign, TheMemoryColumnsAndTones)
{
    // Collects the column ids as a set and compares it with the full expected set, so a missing
    // column and an unexpected one both fail. A column listed twice would not show here.
    std::set<impressora::MemoryColumn> seen;
    for (const auto &column : impressora::design::memory.columns)
        seen.insert(column.id);
    EXPECT_EQ(seen, (std::set<impressora::MemoryColumn>{impressora::MemoryColumn::Label, impressora::MemoryColumn::Value}));
    EXPECT_EQ(impressora::design::memoryTone(impressora::MemoryTone::Changed), impressora::design::memory.changed);
    // No value means that no background is to be set, which is different from setting some default
    // colour.
    EXPECT_EQ(impressora::design::memoryTone(impressora::MemoryTone::Plain), std::nullopt);
}

// The note of a screen is the note of its printer's path, last edit and lines.
TEST(ImpressoraDesign, TheConditionsNoteOfAScreenWithoutAPrinter)
{
    // A default-made screen has no path, no edit and no lines. The screen overload must give the
    // same text as the overload that takes these three separately, and for such empty input that
    // text is conditions.none.
    const impressora::ConditionsScreen none;
    EXPECT_EQ(impressora::design::conditionsNote(none), impressora::design::conditionsNote("", {}, {}));
    EXPECT_EQ(impressora::design::conditionsNote(none), impressora::design::conditions.none);
}

// Passes one sample row through lineCell() for each column, then checks the colours of all five
// tones.
TEST(ImpressoraDesign, AControlLinesRowShowsItsNumberTextAndState)
{
    const impressora::ControlLineRow row{7, "offline for 10s", "esgotada", impressora::LineTone::Spent, ""};
    std::set<impressora::design::LineColumn> seen;
    for (const auto &column : impressora::design::conditions.lineColumns)
        seen.insert(column.id);
    // Three distinct ids are needed, so a design that dropped a column or used one id twice in
    // place of another would fail.
    EXPECT_EQ(seen.size(), 3u) << "each of the row's fields a column";
    EXPECT_EQ(impressora::design::lineCell(row, impressora::design::LineColumn::Number), "7");
    EXPECT_EQ(impressora::design::lineCell(row, impressora::design::LineColumn::Text), row.text);
    EXPECT_EQ(impressora::design::lineCell(row, impressora::design::LineColumn::State), row.state);
    // A set drops equal values, so two tones sharing a colour would leave four entries instead of
    // five. A new tone has to be added to this list and to the count.
    std::set<impressora::design::Colour> tones;
    for (const impressora::LineTone tone : {impressora::LineTone::Waiting, impressora::LineTone::Active, impressora::LineTone::Spent,
                                        impressora::LineTone::Unreadable, impressora::LineTone::Unread})
        tones.insert(impressora::design::lineTone(tone));
    EXPECT_EQ(tones.size(), 5u) << "every tone a colour of its own";
}

TEST(ImpressoraDesign, ASwitchForEachConditionOfThePrinter)
{
    // Pointers to members, so that the test can set and read a condition by index. The order
    // matters: entry i here must be the condition of switch i in the design.
    const std::vector<bool vprinter::Conditions::*> conditions = {
        &vprinter::Conditions::paperOut, &vprinter::Conditions::paperLow, &vprinter::Conditions::coverOpen,
        &vprinter::Conditions::offline};
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(impressora::design::conditions.switches.size(), conditions.size());
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        // Each switch turns on its own condition alone.
        vprinter::Conditions on;
        // Starts from a fresh Conditions each round and sets one field through the design's
        // pointer. For i = 1 the inner loop expects paperLow true and the other three false, which
        // also requires a default Conditions to have all four off.
        on.*(impressora::design::conditions.switches[i].condition) = true;
        for (std::size_t j = 0; j < conditions.size(); ++j)
            EXPECT_EQ(on.*(conditions[j]), i == j) << impressora::design::conditions.switches[i].text;
    }
}

TEST(ImpressoraDesign, EveryTextIsUtf8AndTheCaptionNamesThePrinter)
{
    // Single texts are listed by hand, while those kept in tables are added by the loops below. A
    // new single text needs an entry here to be checked.
    std::vector<const char *> texts = {impressora::design::paper.following, impressora::design::paper.paused, impressora::design::paper.empty,
                                       impressora::design::calls.functionText, impressora::design::calls.everyFunction,
                                       impressora::design::calls.failuresOnlyText, impressora::design::calls.summaryText,
                                       impressora::design::conditions.slowText, impressora::design::conditions.writtenTo,
                                       impressora::design::conditions.writeFailed, impressora::design::saving.nothing, impressora::design::saving.failed,
                                       impressora::design::opening.chooseTitle, impressora::design::opening.otherFolder,
                                       impressora::design::paper.powerCutText, impressora::design::memory.nameText, impressora::design::memory.saveText,
                                       impressora::design::memory.restoreText, impressora::design::memory.restoreTitle,
                                       impressora::design::conditions.addText, impressora::design::conditions.removeText,
                                       impressora::design::conditions.commonPrompt, impressora::design::conditions.refused};
    // Both faces' captions are taken, as the wording may differ between them.
    for (const impressora::design::CommonLine &common : impressora::design::conditions.commonLines)
        texts.insert(texts.end(), {common.captionFor("Dllmarv3"), common.captionFor("DllQ7")});
    for (const auto &c : impressora::design::conditions.lineColumns)
        texts.push_back(c.title);
    for (const impressora::design::Pane &p : impressora::design::panes)
        texts.push_back(p.title);
    for (const auto &c : impressora::design::calls.columns)
        texts.push_back(c.title);
    for (const auto &c : impressora::design::calls.summary)
        texts.push_back(c.title);
    for (const impressora::design::Switch &s : impressora::design::conditions.switches)
        texts.push_back(s.text);
    for (const char *text : texts)
        EXPECT_TRUE(fiscal::text::isUtf8(text)) << text;
    // The caption joins program name, separator and printer name. With no printer name the
    // separator goes too, leaving the bare program name.
    EXPECT_EQ(impressora::design::caption("cupomtef"), std::string(impressora::design::kProgramName) + impressora::design::kCaptionSeparator + "cupomtef");
    EXPECT_EQ(impressora::design::caption(""), impressora::design::kProgramName);
}

// How columns share a table's width: fitting ones follow their text within
// their limits, fixed ones keep their width, the last takes the rest.
TEST(ImpressoraDesign, ColumnsFitTheirTextAndTheRestTakesWhatIsLeft)
{
    // Read from the design so that the rows using them follow a change of the limits. Other rows
    // use plain numbers and hold only while the maximum is at least 150 and the minimum at most
    // 200.
    const int most = impressora::design::kFitMaximum, least = impressora::design::kRestMinimum;
    const struct {
        const char *name;
        // Each need gives the designed width, whether the column fits its text, and the width of
        // that text. In the first row 80 grows to 150, the fixed 100 stays although its text needs
        // 500, and the last column gets 600 - 150 - 100 = 350.
        std::vector<impressora::design::ColumnNeed> columns;
        int available;
        // Multiplies the designed widths: 80 at 1.5 becomes 120, which leaves 280 of 400 for the
        // last column. The available width is not scaled.
        double scale;
        // The widths may add up to more than the space available. With 100 available and a fixed
        // 200, the remainder is negative and the last column gets the minimum; a fitting last
        // column keeps its 700 although only 200 is left.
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
        EXPECT_EQ(impressora::design::fittedWidths(row.columns, row.available, row.scale), row.widths);
    }
}

// A place follows the edges it is anchored to as its parent grows or
// shrinks, never to a size below nothing.
TEST(ImpressoraDesign, APlaceFollowsItsAnchoredEdges)
{
    const Rect at{10, 20, 100, 50};
    // Growth is the change in the parent's size, so a negative one shrinks it. The last value
    // shrinks the parent by more than the place's whole size, to reach the lower limit.
    const impressora::design::Size wider{30, 12}, narrower{-30, -12}, gone{-500, -500};
    const struct {
        const char *name;
        // On each axis, anchoring both edges changes the size, anchoring only the far edge moves
        // the place, and anchoring neither or only the near edge leaves it as it was. Growing by
        // 30 turns width 100 into 130 with both edges held, or leaves it at 100.
        impressora::design::Anchors anchors;
        impressora::design::Size growth;
        // Only sizes stop at zero: 100 - 500 gives width 0 with x still 10. A place that moves has
        // no such limit, so x becomes 10 - 500 = -490 at full size.
        Rect placed;
    } rows[] = {
        {"left and top: stays", impressora::design::kStays, wider, at},
        {"all four: grows", impressora::design::kGrows, wider, {10, 20, 130, 62}},
        {"all four: shrinks", impressora::design::kGrows, narrower, {10, 20, 70, 38}},
        {"all four: no less than nothing", impressora::design::kGrows, gone, {10, 20, 0, 0}},
        {"taller: only its height", impressora::design::kTaller, wider, {10, 20, 100, 62}},
        {"taller, shrinking", impressora::design::kTaller, narrower, {10, 20, 100, 38}},
        {"wider at the bottom: moves down", impressora::design::kWiderAtBottom, wider, {10, 32, 130, 50}},
        {"at the bottom: moves down only", impressora::design::kAtBottom, wider, {10, 32, 100, 50}},
        {"at the bottom, shrinking: moves up", impressora::design::kAtBottom, narrower, {10, 8, 100, 50}},
        {"right and bottom only: moves", {false, false, true, true}, narrower, {-20, 8, 100, 50}},
        {"right and bottom only, far: keeps its size", {false, false, true, true}, gone,
         {-490, -480, 100, 50}},
        {"no edge: stays", {false, false, false, false}, wider, at},
        {"no growth: as designed", impressora::design::kGrows, {0, 0}, at},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(named(impressora::design::placed({at, row.anchors}, row.growth)), named(row.placed));
    }
}

// Each save writes what its extension and its dialog's filter say, under
// the name of what it saves.
TEST(ImpressoraDesign, EachSaveWritesTheFormatItsNameAndFilterSay)
{
    // The expected pairs are written out here instead of being read from the design, so that a
    // wrong pairing there cannot confirm itself.
    const std::map<std::string, impressora::PaperFormat> byExtension{
        {"png", impressora::PaperFormat::Png}, {"txt", impressora::PaperFormat::Text},
        {"pdf", impressora::PaperFormat::Pdf}};
    for (const impressora::design::Menu &menu : impressora::design::menus)
        for (const impressora::design::MenuItem &item : menu.items) {
            // Picks the save commands by enumerator order, so they must stay together from
            // SaveDocumentPng to SaveRollPdf. Another command put between them would be taken for
            // a save, and a save placed outside would be skipped.
            if (item.command < impressora::design::Command::SaveDocumentPng || item.command > impressora::design::Command::SaveRollPdf)
                continue;
            SCOPED_TRACE(item.text);
            const impressora::design::SaveFormat format = impressora::design::saveFormat(item.command);
            // Fatal, since at() on the next line would throw for an unknown extension.
            ASSERT_TRUE(byExtension.count(format.extension)) << format.extension;
            EXPECT_EQ(format.format, byExtension.at(format.extension));
            // The dialog's filter must contain the pattern for the same extension, such as *.png,
            // or the dialog would hide files of the kind it saves.
            EXPECT_NE(std::string(format.filter).find(std::string("*.") + format.extension), std::string::npos)
                << format.filter;
            // The scope chooses the base name and the format adds the extension, so a PNG of the
            // document is offered as documentName followed by .png.
            const bool document = impressora::design::saveScope(item.command) == impressora::SaveScope::Document;
            EXPECT_EQ(impressora::design::offeredName(item.command),
                      std::string(document ? impressora::design::saving.documentName : impressora::design::saving.rollName) + "." +
                          format.extension);
        }
}

// A journal opened alone: only the calls pane shows, in its own place, and
// the commands that save paper are off; a printer's folder shows all.
TEST(ImpressoraDesign, AJournalAloneShowsTheCallsPaneAloneAndSavesNoPaper)
{
    for (const impressora::design::Pane &pane : impressora::design::panes) {
        SCOPED_TRACE(pane.title);
        EXPECT_TRUE(impressora::design::paneShown(pane.id, false));
        // The second argument says that a journal is open alone. Only the Calls pane may then
        // answer true.
        EXPECT_EQ(impressora::design::paneShown(pane.id, true), pane.id == impressora::design::PaneId::Calls);
        EXPECT_EQ(impressora::design::panePlace(pane.id, false).rect, pane.place.rect) << "as designed";
    }
    EXPECT_EQ(impressora::design::panePlace(impressora::design::PaneId::Calls, true).rect, impressora::design::calls.alone.rect);
    EXPECT_TRUE(inside(impressora::design::calls.alone.rect, Rect{0, 0, impressora::design::window.client.width, impressora::design::window.client.height}))
        << named(impressora::design::calls.alone.rect);

    std::set<SaveScope> scopes;
    for (const impressora::design::Menu &menu : impressora::design::menus)
        for (const impressora::design::MenuItem &item : menu.items) {
            SCOPED_TRACE(item.text);
            EXPECT_TRUE(impressora::design::commandEnabled(item.command, false)) << "all on over a folder";
            // Learns which commands are saves by asking: saveScope() and saveFormat() must throw
            // std::logic_error for other commands. This keeps the test free of a list of its own,
            // and an exception of another type fails it.
            bool saves = true;
            try {
                scopes.insert(impressora::design::saveScope(item.command));
                impressora::design::saveFormat(item.command);
            } catch (const std::logic_error &) {
                saves = false;
            }
            // With a journal alone, a command is enabled exactly when it is not a save.
            EXPECT_EQ(impressora::design::commandEnabled(item.command, true), !saves) << "alone, only the saves off";
        }
    // Guards the loop above: if no command counted as a save, its checks would still agree with
    // everything enabled, but this set would be empty.
    EXPECT_EQ(scopes.size(), 2u) << "the menu saves a document and the roll";
}

}  // namespace

TEST(ImpressoraDesign, ByDefaultTheWindowLiesWithinANarrowWorkArea)
{
    // 50 narrower than the width wanted beside a program, so the window has to give way. The area
    // starts at 100, 20 and not at 0, 0, so code that ignored its origin would place the window
    // wrongly and fail.
    const design::Rect narrow{100, 20, impressora::design::window.besideWidth - 50, 500};
    const design::Rect printer = impressora::design::defaultOuter(narrow);
    EXPECT_EQ(printer.x, narrow.x) << "from the work area's left edge";
    EXPECT_EQ(printer.y, narrow.y) << "and its top";
    EXPECT_EQ(printer.height, narrow.height) << "its full height";
    EXPECT_EQ(printer.width, narrow.width) << "as wide as the work area";
}
