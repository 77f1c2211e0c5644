// The calls pane's tables without a window: the rows under the filter, the
// function filter's entries as the journal grows or begins again, what an
// update changed, the marked call, running rows timed as they are asked
// for, each row's tone, and each designed column's cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "callstable.h"
#include "formats.h"
#include "impressoradesign.h"

namespace {

using impressora::CallColumn;
using impressora::CallFilter;
using impressora::Calls;
using impressora::CallsTable;
using impressora::CallTone;
using impressora::SummaryColumn;
using impressora::SummaryTable;

// A stand-in's journal: two functions, two failures.
const std::string kJournal = "InicializaDLL() = 33\n"
                             "VendaItem(\"0001\") = 33\n"
                             "VendaItem(\"0002\") = 124 [paper-out]\n"
                             "FechaCupom(null) = fault\n"
                             "VendaItem(\"0003\") = 33\n";

// A clock the test moves, counting how often a row asked for the time.
struct Clock {
    std::int64_t now = 0;
    int asked = 0;
    CallsTable::Clock function()
    {
        // The lambda holds a pointer to this clock, not a copy, so a test can move the time after
        // the table was made. The clock must outlive whatever keeps the function.
        return [this] {
            ++asked;
            return now;
        };
    }
};

class CallsTableTest : public ::testing::Test {
protected:
    // The order of these members matters: the table's initialiser calls the clock, so the clock
    // must be declared first. Members are destroyed in reverse, so the table goes before the calls
    // and the clock it refers to.
    Clock clock;
    Calls calls;
    CallsTable table{clock.function()};

    // The journal grown by `lines`, the view at its newest row.
    impressora::CallsChange grow(const std::string &lines, bool restarted = false)
    {
        // The calls are cleared and filled first and the table is told last, because update
        // compares what it showed with what the calls hold now. The restarted flag has to reach it
        // too: the calls alone don't say that they were begun again.
        if (restarted)
            calls.clear();
        calls.append(lines);
        return table.update(restarted, true);
    }
    std::size_t entryOf(const std::string &function) const
    {
        const auto &functions = table.functions();
        // Entry 0 stands for every function, so functions start at 1: with InicializaDLL,
        // VendaItem and FechaCupom, VendaItem is 2. An unknown name gives one past the last entry,
        // so ask only for functions in the list.
        return std::size_t(std::find(functions.begin(), functions.end(), function) - functions.begin()) + 1;
    }
};

TEST_F(CallsTableTest, TheFilterMapsRowsToCallsBothWays)
{
    table.setCalls(&calls);
    grow(kJournal);
    ASSERT_EQ(table.functions(), calls.functions()) << "the filter's entries: the functions first called";

    struct Case {
        const char *function;  // nullptr: every function
        bool failuresOnly;
    };
    // With calls 0 to 4 of the journal these show 0 to 4, then 1, 2 and 4, then 2 and 3, then 2
    // alone, then 3 alone. A row equals its call only in the first case, so mixing up the two
    // shows in the others.
    for (const Case c : {Case{nullptr, false}, Case{"VendaItem", false}, Case{nullptr, true},
                         Case{"VendaItem", true}, Case{"FechaCupom", false}}) {
        SCOPED_TRACE(std::string(c.function ? c.function : "every function") + (c.failuresOnly ? ", failures" : ""));
        const std::size_t entry = c.function ? entryOf(c.function) : 0;
        const impressora::CallsChange change = table.choose(entry, c.failuresOnly);
        EXPECT_TRUE(change.follow) << "a filter chosen shows its newest rows";
        EXPECT_EQ(table.chosenEntry(), entry);
        // The expected rows come from the calls' own filter, so the table must agree with it in
        // content and in order.
        const std::vector<std::size_t> expected =
            calls.filtered(CallFilter{c.function ? c.function : "", c.failuresOnly});
        ASSERT_EQ(table.rows(), expected.size());
        for (std::size_t row = 0; row < expected.size(); ++row) {
            EXPECT_EQ(table.callAt(row), expected[row]) << "row " << row;
            EXPECT_EQ(table.rowOf(expected[row]), row) << "call " << expected[row];
            if (c.function) {
                EXPECT_EQ(table.cell(row, CallColumn::Function), c.function);
            }
        }
        // Calls the filter hides must have no row at all, not the nearest one: under VendaItem
        // these are calls 0 and 3.
        for (std::size_t call = 0; call < calls.count(); ++call)
            if (std::find(expected.begin(), expected.end(), call) == expected.end()) {
                EXPECT_EQ(table.rowOf(call), std::nullopt) << "call " << call << " is not shown";
            }
    }
}

TEST_F(CallsTableTest, AnUpdateSaysWhetherRowsWereAppendedOrAllShownAfresh)
{
    table.setCalls(&calls);
    impressora::CallsChange change = grow("InicializaDLL() = 33\n");
    EXPECT_FALSE(change.reset);
    EXPECT_EQ(change.before, 0u);
    EXPECT_TRUE(change.follow) << "an empty table follows";

    // Not through grow, which says the view is at its newest row. Here the second argument is
    // false, and the table must not ask the view to move.
    calls.append("VendaItem(\"0001\") = 33\n");
    change = table.update(false, false);
    EXPECT_FALSE(change.reset) << "a row appended";
    EXPECT_EQ(change.before, 1u);
    EXPECT_EQ(table.rows(), 2u);
    EXPECT_FALSE(change.follow) << "the view away from the newest row stays";
    // The entry for every function is not counted here, only the functions after it.
    EXPECT_EQ(change.keptEntries, 1u) << "the first function kept, the second new";

    table.choose(entryOf("VendaItem"), false);
    change = grow("VendaItem(\"0002\") = 33\n");
    EXPECT_FALSE(change.reset) << "a row appended under the filter";
    // The count before is of rows under the filter: one VendaItem row was shown, although the
    // journal already had two calls.
    EXPECT_EQ(change.before, 1u);
    EXPECT_EQ(table.rows(), 2u);
    EXPECT_TRUE(change.follow);

    table.choose(0, false);
    // From 3 calls to 5 would look like two rows appended if only the counts were compared.
    // Keeping the old rows would then leave VendaItem("0002") with its former answer, 33 instead
    // of 124.
    change = grow(kJournal, true);
    EXPECT_TRUE(change.reset) << "a journal begun again, though longer, shows other calls";
    EXPECT_EQ(table.rows(), calls.count());
}

// A call returning behind one still running: the journal's rows keep their
// count but a filter's rows show other calls.
TEST_F(CallsTableTest, ACallReturningBehindARunningOneShowsTheFilteredRowsAfresh)
{
    table.setCalls(&calls);
    // Two processes with one running call each: DLLQ7_ExecutaComando is call 0 and DLLQ7_Status is
    // call 1.
    grow("14:03:05.000 4711 DLLQ7_ExecutaComando(0, \"EmiteLeituraX\") ...\n"
         "14:03:05.100 4712 DLLQ7_Status(0) ...\n");
    table.choose(entryOf("DLLQ7_ExecutaComando"), false);
    ASSERT_EQ(table.rows(), 1u);
    const std::size_t runningCall = table.callAt(0);

    // Returned calls stand before running ones, so DLLQ7_Status becomes call 0 and the running
    // call moves to 1. The filter shows one row before and after, so a row count alone would miss
    // the change.
    const impressora::CallsChange change = grow("14:03:05.200 4712 DLLQ7_Status(0) = 0 [100.000 ms]\n");
    ASSERT_EQ(table.rows(), 1u);
    EXPECT_NE(table.callAt(0), runningCall) << "the running call now stands after the returned one";
    EXPECT_TRUE(change.reset) << "the row shows another call";
    // It is the same call as before, still running, only under its new index.
    EXPECT_EQ(table.cell(0, CallColumn::Answer), "em curso");
}

TEST_F(CallsTableTest, AJournalBegunAgainKeepsTheFunctionsStillCalledAndDropsAChoiceNoLongerCalled)
{
    table.setCalls(&calls);
    grow(kJournal);
    table.choose(entryOf("FechaCupom"), true);
    ASSERT_EQ(table.rows(), 1u);

    // The new journal calls InicializaDLL and VendaItem but not FechaCupom, so the chosen function
    // is dropped and the filter falls back to entry 0. The failures setting does not depend on the
    // journal and stays, which leaves just the 124.
    impressora::CallsChange change = grow("InicializaDLL() = 33\nVendaItem(\"9\") = 124\n", true);
    EXPECT_TRUE(change.reset);
    EXPECT_EQ(change.keptEntries, 2u) << "InicializaDLL and VendaItem still first";
    EXPECT_EQ(table.functions(), calls.functions());
    EXPECT_EQ(table.chosenEntry(), 0u) << "FechaCupom is no longer called";
    EXPECT_EQ(table.filter().function, "");
    EXPECT_TRUE(table.filter().failuresOnly) << "failures only still";
    EXPECT_EQ(table.rows(), 1u);

    table.choose(entryOf("VendaItem"), false);
    change = grow("VendaItem(\"1\") = 33\n", true);
    // Only entries unchanged from the front of the list are kept. VendaItem was second and is now
    // first, so nothing in front matches, though the function itself is still there.
    EXPECT_EQ(change.keptEntries, 0u) << "another first function: every entry new";
    EXPECT_EQ(table.functions(), calls.functions());
    // The choice is followed by name, not by position: VendaItem moves from entry 2 to entry 1 and
    // stays chosen.
    EXPECT_EQ(table.chosenEntry(), entryOf("VendaItem")) << "VendaItem still chosen where it stands now";
    EXPECT_EQ(table.rows(), 1u);

    // Another printer: no filter, no function, nothing marked.
    table.mark(0);
    Calls other;
    other.append(kJournal);
    // The rows are there as soon as the calls are set, but the function list stays empty until an
    // update fills it.
    table.setCalls(&other);
    EXPECT_EQ(table.filter().function, "");
    EXPECT_FALSE(table.filter().failuresOnly);
    EXPECT_TRUE(table.functions().empty()) << "known once the journal is read";
    EXPECT_EQ(table.markedCall(), std::nullopt);
    EXPECT_EQ(table.rows(), other.count());
}

TEST_F(CallsTableTest, TheMarkedCallShowsWhereTheFilterShowsIt)
{
    table.setCalls(&calls);
    grow(kJournal);
    // mark takes a call and pick takes a row; both answer with the rows whose look changed, so the
    // view repaints only those. Nothing was marked before, so one row is enough.
    EXPECT_EQ(table.mark(2), std::vector<std::size_t>{2}) << "its row to show again";
    for (std::size_t row = 0; row < table.rows(); ++row)
        EXPECT_EQ(table.marked(row), row == 2) << "row " << row;

    EXPECT_EQ(table.pick(4), (std::vector<std::size_t>{2, 4})) << "the row unmarked and the one marked";
    EXPECT_EQ(table.markedCall(), 4u);

    table.choose(0, true);  // failures: calls 2 and 3
    // The mark stays on call 4 while the filter hides it, so there is no old row to repaint. Call
    // 3 is the second failure and stands on row 1.
    EXPECT_EQ(table.mark(3), std::vector<std::size_t>{1}) << "call 4 is not shown, call 3 on row 1";
    EXPECT_TRUE(table.marked(1));
    // The row that lost the mark comes first, then the one that got it. Row 0 under this filter is
    // call 2, so the mark is kept as a call and not as the row number.
    EXPECT_EQ(table.pick(0), (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(table.markedCall(), 2u) << "the call on the row picked";
    EXPECT_EQ(table.mark(std::nullopt), std::vector<std::size_t>{0});
    EXPECT_FALSE(table.marked(0));
}

TEST_F(CallsTableTest, ARunningRowIsReadAgainEachTimeAReturnedOneOnce)
{
    // 14:03:05.000 in milliseconds since midnight, 50,585,000, when the running call below began.
    // The clock is set from it, so the time so far is known exactly.
    constexpr std::int64_t kBegan = ((14 * 60 + 3) * 60 + 5) * 1000;
    table.setCalls(&calls);
    clock.now = kBegan + 250;
    grow("14:03:04.000 4711 DLLQ7_Status(0) ...\n"
         "14:03:04.010 4711 DLLQ7_Status(0) = 0 [10.000 ms]\n"
         "14:03:05.000 4711 DLLQ7_ExecutaComando(0, \"EmiteLeituraX\") ...\n");
    ASSERT_EQ(table.rows(), 2u);
    // The table ticks while a call is running, so that the view knows to ask for its rows again.
    EXPECT_TRUE(table.ticking());
    EXPECT_EQ(CallsTable::kRunningTick.count(), 100);

    EXPECT_EQ(table.cell(1, CallColumn::Answer), "em curso");
    EXPECT_EQ(table.cell(1, CallColumn::Duration), impressora::millisecondsText(250));
    // The clock now stands 1150 ms after the start. No update comes between, so a running row kept
    // from the last question would still say 250.
    clock.now += 900;
    EXPECT_EQ(table.cell(1, CallColumn::Duration), impressora::millisecondsText(1150))
        << "its time so far moves on without an update";
    // 1150 ms is over the slow limit, but running goes before slow in choosing the tone.
    EXPECT_EQ(table.tone(1), CallTone::Running) << "running, though slow by now";

    // Set back to 0, as the running row's cells above asked for the time too. Row 0 is then asked
    // for all its columns, and making it again for each would count once per column.
    clock.asked = 0;
    for (const auto &column : impressora::design::calls.columns)
        table.cell(0, column.id);
    EXPECT_LE(clock.asked, 1) << "a returned row is made once for all its columns";

    grow("14:03:06.500 4711 DLLQ7_ExecutaComando(0, \"EmiteLeituraX\") = 0 [1500.000 ms]\n");
    EXPECT_FALSE(table.ticking());
    // The row was running when last read; now the duration is the 1500 ms the return line gives,
    // whatever the clock says.
    EXPECT_EQ(table.cell(1, CallColumn::Duration), impressora::millisecondsText(1500)) << "read again after an update";
    EXPECT_EQ(table.tone(1), CallTone::Slow);
}

TEST_F(CallsTableTest, EachRowsToneByItsOutcome)
{
    table.setCalls(&calls);
    // Seven lines give four rows: 10 ms answered with 0, 10 ms answered with -10, 1500 ms answered
    // with 0, and one without a return. The running one comes last both by time and by the rule
    // that returned calls stand first.
    grow("14:03:04.000 4711 DLLQ7_Status(0) ...\n"
         "14:03:04.010 4711 DLLQ7_Status(0) = 0 [10.000 ms]\n"
         "14:03:05.000 4711 DLLQ7_Status(0) ...\n"
         "14:03:05.010 4711 DLLQ7_Status(0) = -10 [10.000 ms]\n"
         "14:03:06.000 4711 DLLQ7_Status(0) ...\n"
         "14:03:07.500 4711 DLLQ7_Status(0) = 0 [1500.000 ms]\n"
         "14:03:08.000 4711 DLLQ7_Status(0) ...\n");
    const CallTone expected[] = {CallTone::Plain, CallTone::Failed, CallTone::Slow, CallTone::Running};
    ASSERT_EQ(table.rows(), std::size(expected));
    for (std::size_t row = 0; row < table.rows(); ++row)
        EXPECT_EQ(table.tone(row), expected[row]) << "row " << row;
}

// Every designed column shows its own field of the core's row.
TEST_F(CallsTableTest, EachDesignedColumnShowsItsField)
{
    table.setCalls(&calls);
    grow("14:03:04.000 4711 DLLQ7_ExecutaComando(0, \"AbreCupomFiscal\") ...\n"
         "14:03:04.012 4711 DLLQ7_ExecutaComando(0, \"AbreCupomFiscal\") = -10 [12.300 ms]\n");
    const impressora::CallRow row = calls.row(0, 0);
    for (const auto &column : impressora::design::calls.columns) {
        SCOPED_TRACE(column.title);
        // Every branch is a string of the same row, so the reference binds without a copy. The
        // last branch takes whatever column is left as the notes: a new column needs its own
        // branch here.
        const std::string &field = column.id == CallColumn::Time        ? row.time
                                   : column.id == CallColumn::Function  ? row.function
                                   : column.id == CallColumn::Arguments ? row.arguments
                                   : column.id == CallColumn::Answer    ? row.answer
                                   : column.id == CallColumn::Duration  ? row.duration
                                                                        : row.notes;
        EXPECT_EQ(table.cell(0, column.id), field);
    }
    // The loop compares two readings of the same core, which would agree even if both were wrong.
    // This fixed text pins the format, and shows the duration comes from the brackets, 12.300, not
    // from the 12 ms between the two times.
    EXPECT_EQ(table.cell(0, CallColumn::Duration), "12,3 ms");
}

TEST(CallTones, TheDesignColoursTheOutcomesAndBoldsWhatTakesLong)
{
    EXPECT_EQ(impressora::design::callColour(CallTone::Plain), std::nullopt) << "the table's own colour";
    EXPECT_EQ(impressora::design::callColour(CallTone::Running), impressora::design::calls.running);
    EXPECT_EQ(impressora::design::callColour(CallTone::Failed), impressora::design::calls.failed);
    EXPECT_EQ(impressora::design::callColour(CallTone::Slow), impressora::design::calls.slow);
    // Weight and colour are separate: a failed call has its own colour but is not bold.
    for (const CallTone tone : {CallTone::Plain, CallTone::Running, CallTone::Failed, CallTone::Slow})
        EXPECT_EQ(impressora::design::callBold(tone), tone == CallTone::Running || tone == CallTone::Slow)
            << "tone " << int(tone);
}

TEST(SummaryTable, EachDesignedColumnShowsItsFigure)
{
    Calls calls;
    calls.append("F() = 33 [us 0-1000]\nF() = 33 [us 0-3000]\nF() = 124 [us 0-2000]\nG() = 33\n");
    SummaryTable summary;
    // Setting the calls is enough to fill the summary; no update is needed before its rows are
    // read.
    summary.setCalls(&calls);
    const auto figures = calls.summary();
    ASSERT_EQ(summary.rows(), figures.size());
    for (std::size_t row = 0; row < summary.rows(); ++row) {
        const auto &f = figures[row];
        const bool timed = f.timed > 0;
        for (const auto &column : impressora::design::calls.summary) {
            SCOPED_TRACE(f.function + " " + column.title);
            // The order of the branches matters: the check for no durations comes after the three
            // columns that don't need one, so G still shows its name, 1 call and 0 failures, and
            // only its times are blank.
            const std::string expected =
                column.id == SummaryColumn::Function   ? f.function
                : column.id == SummaryColumn::Calls    ? std::to_string(f.calls)
                : column.id == SummaryColumn::Failures ? std::to_string(f.failures)
                : !timed                               ? std::string()
                : column.id == SummaryColumn::Shortest ? impressora::millisecondsText(f.shortest)
                : column.id == SummaryColumn::Median   ? impressora::millisecondsText(f.median)
                                                       : impressora::millisecondsText(f.longest);
            EXPECT_EQ(summary.cell(row, column.id), expected);
            // Tells which columns hold numbers: all but the function's name, whatever the row.
            EXPECT_EQ(SummaryTable::figures(column.id), column.id != SummaryColumn::Function);
        }
    }
    EXPECT_EQ(summary.cell(0, SummaryColumn::Median), "2,0 ms");
    EXPECT_EQ(summary.cell(1, SummaryColumn::Median), "") << "G has no durations";

    // Without calls the summary is empty, and asking for its rows is still allowed.
    summary.setCalls(nullptr);
    EXPECT_EQ(summary.rows(), 0u);
}

}  // namespace
