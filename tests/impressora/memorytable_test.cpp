// The memory pane's table and saved states without a window: each cell's
// text and indent, the moved rows' tone, the problem beneath; the names
// offered, the one a pick gives, the question before a restore and the
// answers of a save and a restore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memoryfile.h"
#include "memorytable.h"
#include "memoryview.h"
#include "scratch.h"
#include "snapshotlist.h"
#include "snapshotscreen.h"

namespace {

using impressora::MemoryColumn;
using impressora::MemoryTable;
using impressora::MemoryTone;
using impressora::SnapshotScreen;
using impressora::test::Scratch;

// Two states made here differ only in the COO, so a test that goes from one to the other knows
// which row has to move.
std::string stateWithCoo(int coo)
{
    vprinter::FiscalMemory memory = vprinter::freshMemory(
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + std::chrono::hours{9});
    memory.coo = coo;
    memory.taxRates[1] = 1200;
    return vprinter::formatMemory(memory);
}

TEST(MemoryTable, EachCellIndentAndToneAsTheMemoryRowHasThem)
{
    impressora::MemoryView memory;
    // The first update marks nothing, having nothing to compare with. The second takes the COO
    // from 12 to 13 and so gives the table a changed row to show.
    memory.update(stateWithCoo(12), false);
    memory.update(stateWithCoo(13), false);
    MemoryTable table;
    EXPECT_EQ(table.rowCount(), 0u) << "no memory: no rows";
    EXPECT_EQ(table.text(0, MemoryColumn::Label), "");
    // The table is given a pointer and the view stays with the test. The broken text further down
    // is given to the view alone, and the table must tell its problem without being set again.
    table.setMemory(&memory);
    ASSERT_EQ(table.rowCount(), memory.rows().size());
    // These record that the loop met an indented row and a changed row. Without them the indent
    // and tone checks could pass on rows that are all flat and plain.
    bool nested = false, moved = false;
    for (std::size_t i = 0; i < memory.rows().size(); ++i) {
        const impressora::MemoryRow &row = memory.rows()[i];
        SCOPED_TRACE(row.label);
        EXPECT_EQ(table.text(i, MemoryColumn::Label), row.label) << "the label without its indent";
        EXPECT_EQ(table.text(i, MemoryColumn::Value), row.value);
        EXPECT_EQ(table.indent(i, MemoryColumn::Label), row.depth) << "the label stands in by its depth";
        EXPECT_EQ(table.indent(i, MemoryColumn::Value), 0) << "a value never";
        EXPECT_EQ(table.tone(i), row.changed ? MemoryTone::Changed : MemoryTone::Plain);
        nested |= row.depth > 0;
        moved |= row.changed;
    }
    EXPECT_TRUE(nested) << "a tax rate is a nested row";
    EXPECT_TRUE(moved) << "the COO moved";
    // The row count is the first index past the end. It must answer with blank text, no indent and
    // the plain tone.
    const std::size_t past = memory.rows().size();
    EXPECT_EQ(table.text(past, MemoryColumn::Value), "");
    EXPECT_EQ(table.indent(past, MemoryColumn::Label), 0);
    EXPECT_EQ(table.tone(past), MemoryTone::Plain);
    EXPECT_EQ(table.problem(), "");

    const std::string broken = stateWithCoo(13).substr(0, 40);
    memory.update(broken, false);
    EXPECT_NE(table.problem(), "");
    EXPECT_EQ(table.problem(), memory.problem()) << "in the reader's words";
}

TEST(SnapshotScreen, PickSaveAskAndRestoreAnswerInWords)
{
    Scratch scratch;
    const std::string state = scratch.path("state.txt");
    Scratch::write(state, stateWithCoo(12));
    impressora::SnapshotList list(state);
    SnapshotScreen screen;
    EXPECT_FALSE(screen.usable());
    EXPECT_EQ(screen.shown(), std::vector<std::string>{}) << "no list: nothing offered";
    screen.save("nada");
    EXPECT_EQ(screen.answer(), "") << "nothing saved without a list";

    screen.setList(&list);
    ASSERT_TRUE(screen.usable());
    screen.save("antes-do-z");
    // The same save made through a second list on the same state file, so the expected words come
    // from the list itself and are not written out here.
    const impressora::SnapshotAnswer again = impressora::SnapshotList(state).save("antes-do-z");
    EXPECT_EQ(screen.answer(), again.text) << "the list's own answer";
    ASSERT_FALSE(list.rows().empty());
    std::vector<std::string> shown;
    for (const impressora::SnapshotRow &row : list.rows())
        shown.push_back(row.shown);
    EXPECT_EQ(screen.shown(), shown) << "each as the list shows it, in order";

    // Signed, because the screen takes -1 for no row, and last + 1 is the first row that does not
    // exist.
    const int last = int(list.rows().size()) - 1;
    EXPECT_EQ(screen.picked(0), list.rows()[0].name) << "a pick gives the name a save writes over";
    EXPECT_EQ(screen.picked(last + 1), std::nullopt);
    EXPECT_EQ(screen.picked(-1), std::nullopt);
    EXPECT_EQ(screen.kept(last), last) << "a row still there stays selected";
    EXPECT_EQ(screen.kept(last + 1), -1);

    EXPECT_EQ(screen.restoreQuestion(-1), std::nullopt) << "nothing picked: nothing asked";
    // The state moves on to COO 40 after the save at COO 12, so finding 12 again below can only
    // come from the restore.
    Scratch::write(state, stateWithCoo(40));
    // The saved state is looked for by name, as its place in the list is not assumed. If it is not
    // there the result is -1, and the assertion below stops the test before that is used as a row.
    const int mine = [&] {
        for (std::size_t i = 0; i < list.rows().size(); ++i)
            if (list.rows()[i].name == "antes-do-z")
                return int(i);
        return -1;
    }();
    ASSERT_GE(mine, 0);
    EXPECT_EQ(screen.restoreQuestion(mine), list.restoreQuestion("antes-do-z"));
    screen.restore(mine);
    EXPECT_EQ(Scratch::text(state), stateWithCoo(12)) << "the state file replaced";
    EXPECT_NE(screen.answer(), "");

    screen.restore(-1);
    EXPECT_EQ(screen.answer(), list.restore("").text) << "restoring nothing says so";
    // Setting even the same list again must clear the answer.
    screen.setList(&list);
    EXPECT_EQ(screen.answer(), "") << "another list: the last answer goes";
}

}  // namespace
