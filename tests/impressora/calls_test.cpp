// The calls pane from journal text: the tap's two lines of a call joined,
// calls still running, answers in each face's words, the filters, the
// figures, and lines that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calls.h"
#include "faces.h"
#include "scratch.h"

namespace {

using impressora::CallFilter;
using impressora::Calls;

// A tap's journal: two processes, one call still running.
const std::string kTapJournal =
    "14:03:05.655 4711 DLLQ7_ExecutaComando(0, \"AbreCupomFiscal\") ...\n"
    "14:03:07.187 4711 DLLQ7_ExecutaComando(0, \"AbreCupomFiscal\") = 0 [1532.104 ms]\n"
    "14:03:07.200 4711 DLLQ7_ExecutaComando(0, \"VendeItem\") ...\n"
    "14:03:07.210 4711 DLLQ7_ExecutaComando(0, \"VendeItem\") = -10 [10.000 ms]\n"
    "14:03:08.000 4712 DLLQ7_ExecutaComando(0, \"EmiteLeituraX\") ...\n";

// 14:03:08.000 as milliseconds since midnight, 50,588,000: the moment the journal's last call
// began. Passing it plus some milliseconds as the time of day gives a running call exactly that
// duration.
constexpr std::int64_t kEightPastThree = ((14 * 60 + 3) * 60 + 8) * 1000;

TEST(Calls, TheTapsLinesJoinedAndTheRunningCallTimedSoFar)
{
    Calls calls;
    calls.append(kTapJournal);
    EXPECT_TRUE(calls.problems().empty());
    // Five lines make three calls, since a start line and the return line of the same process and
    // function become one. An ASSERT, because the rows are indexed below.
    ASSERT_EQ(calls.count(), 3u);
    EXPECT_EQ(calls.runningCount(), 1u);

    const impressora::CallRow open = calls.row(0, kEightPastThree);
    EXPECT_EQ(open.time, "14:03:05.655") << "when it began";
    EXPECT_EQ(open.function, "DLLQ7_ExecutaComando");
    EXPECT_EQ(open.arguments, "0, \"AbreCupomFiscal\"");
    EXPECT_EQ(open.answer, fiscal::faces::dllq7Face().decode("DLLQ7_ExecutaComando", 0));
    EXPECT_EQ(open.duration, "1532,1 ms");
    EXPECT_TRUE(open.slow) << "over the second a slow call takes";
    EXPECT_FALSE(open.failed);
    EXPECT_EQ(open.journalLine, 2u);

    const impressora::CallRow refused = calls.row(1, kEightPastThree);
    EXPECT_TRUE(refused.failed);
    EXPECT_FALSE(refused.slow);
    EXPECT_EQ(refused.duration, "10,0 ms");
    // Only the name of code -10 must appear somewhere in the answer, so the wording around it can
    // change without breaking this. The name comes from the face's own table, which must have that
    // code.
    EXPECT_NE(refused.answer.find(fiscal::faces::dllq7Face().code(-10)->name), std::string::npos)
        << refused.answer;

    // The running call stands after both returned ones and has no duration of its own, so it is
    // timed against the clock given: 50,588,250 less 50,588,000 is 250 ms. At 1500 the same row
    // passes the slow limit with nothing appended.
    const impressora::CallRow running = calls.row(2, kEightPastThree + 250);
    EXPECT_TRUE(running.running);
    EXPECT_EQ(running.answer, "em curso");
    EXPECT_EQ(running.duration, "250,0 ms");
    EXPECT_FALSE(running.slow);
    EXPECT_TRUE(calls.row(2, kEightPastThree + 1500).slow) << "slow while it runs";

    // The return arrives in a later append and must still find its start line. The count stays 3,
    // and the row keeps the start's 14:03:08.000, not the return's 14:03:09.000.
    calls.append("14:03:09.000 4712 DLLQ7_ExecutaComando(0, \"EmiteLeituraX\") = 0 [1000.000 ms]\n");
    EXPECT_EQ(calls.runningCount(), 0u);
    ASSERT_EQ(calls.count(), 3u);
    // A time of 0 will do here: once returned, the row no longer depends on the clock.
    EXPECT_FALSE(calls.row(2, 0).running);
    EXPECT_EQ(calls.row(2, 0).time, "14:03:08.000");
}

TEST(Calls, Dllmarv3AnswersReadAsTheFacesTable)
{
    Calls calls;
    // These lines carry no time, no process and no separate start line; each is a whole call by
    // itself. The three literals are joined by the language into one append.
    calls.append("VendaItem(\"0001\", \"X\") = 33\n"
                 "VendaItem(\"0002\", \"Y\") = 124 [paper-out; slow 20]\n"
                 "FechaCupom(null) = fault\n");
    ASSERT_EQ(calls.count(), 3u);
    const auto &face = fiscal::faces::dllmarv3Face();
    // The expected text is asked of the face instead of written out, so the test pins that the row
    // uses this table for VendaItem, not what the table says. 33 is no failure, 124 is one.
    EXPECT_EQ(calls.row(0, 0).answer, face.decode("VendaItem", 33));
    EXPECT_FALSE(calls.row(0, 0).failed);
    EXPECT_EQ(calls.row(1, 0).answer, face.decode("VendaItem", 124));
    EXPECT_TRUE(calls.row(1, 0).failed);
    EXPECT_EQ(calls.row(1, 0).notes, "paper-out; slow 20");
    // A fault has no code to look up, so it has a fixed word and counts as failed.
    EXPECT_EQ(calls.row(2, 0).answer, "falha");
    EXPECT_TRUE(calls.row(2, 0).failed);
    EXPECT_EQ(calls.row(2, 0).arguments, "null");
}

TEST(Calls, FiltersByFunctionAndFailures)
{
    Calls calls;
    calls.append(kTapJournal);
    // Appended after the tap's lines, these two returned calls take indexes 2 and 3 and push the
    // still running EmiteLeituraX from 2 to 4. An index is therefore not a lasting name for a call
    // while another one runs.
    calls.append("VendaItem(\"0001\") = 33\nVendaItem(\"0002\") = 124\n");
    EXPECT_EQ(calls.functions(), (std::vector<std::string>{"DLLQ7_ExecutaComando", "VendaItem"}));
    // Running calls come after the returned ones.
    EXPECT_EQ(calls.filtered({}), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(calls.filtered({"VendaItem", false}), (std::vector<std::size_t>{2, 3}));
    // An empty function name means every function. The failures are -10 at 1 and 124 at 3; the
    // running call at 4 has no answer yet and is left out.
    EXPECT_EQ(calls.filtered({"", true}), (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(calls.filtered({"VendaItem", true}), (std::vector<std::size_t>{3}));
    // Without the failures filter a running call does belong to its function, hence the 4.
    EXPECT_EQ(calls.filtered({"DLLQ7_ExecutaComando", false}),
              (std::vector<std::size_t>{0, 1, 4}));
    EXPECT_TRUE(calls.filtered({"Nenhuma", false}).empty());
}

TEST(Calls, SummaryPerFunction)
{
    Calls calls;
    // The us ranges are in microseconds, so the calls of F took 1, 3 and 2 ms. They are out of
    // order on purpose: the middle one as written is 3, while the median after sorting is 2.
    calls.append("F() = 33 [us 0-1000]\nF() = 33 [us 0-3000]\nF() = 124 [us 0-2000]\nG() = 33\n");
    const auto figures = calls.summary();
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].function, "F");
    EXPECT_EQ(figures[0].calls, 3u);
    EXPECT_EQ(figures[0].failures, 1u);
    EXPECT_DOUBLE_EQ(figures[0].shortest, 1.0);
    // The 2 ms belong to the call that answered 124, so failed calls are timed along with the
    // others.
    EXPECT_DOUBLE_EQ(figures[0].median, 2.0);
    EXPECT_DOUBLE_EQ(figures[0].longest, 3.0);
    EXPECT_EQ(figures[1].function, "G");
    // G is counted but has no duration, so timed is 0 and its shortest, median and longest mean
    // nothing. Check timed before showing them.
    EXPECT_EQ(figures[1].timed, 0u);
}

TEST(Calls, ALineThatCannotBeReadIsToldAndTheRestRead)
{
    Calls calls;
    calls.append("F() = 33\nthis is no call\nG(\"cut) = 1\nH() = 33\n");
    ASSERT_EQ(calls.problems().size(), 2u);
    EXPECT_TRUE(calls.problems()[0].starts_with("linha 2: ")) << calls.problems()[0];
    EXPECT_TRUE(calls.problems()[1].starts_with("linha 3: ")) << calls.problems()[1];
    ASSERT_EQ(calls.count(), 2u);
    EXPECT_EQ(calls.row(1, 0).function, "H");
    EXPECT_EQ(calls.row(1, 0).journalLine, 4u);
}

TEST(Calls, TheTapeNoteLinksACallToItsBytes)
{
    Calls calls;
    // A tape range includes its first byte and excludes its last, so F owns 0 to 99 and H owns 100
    // to 179. Byte 100 ends one range and begins the other, and must answer H.
    calls.append("F() = 33 [tape 0-100]\nG() = 33\nH() = 33 [tape 100-180; paper-low]\n");
    EXPECT_EQ(calls.row(0, 0).printed, (std::pair<std::uint64_t, std::uint64_t>{0, 100}));
    EXPECT_EQ(calls.row(0, 0).notes, "") << "the link is no condition";
    // No range at all is an empty optional, which differs from call 0: callPrinting(0) holds a
    // value that happens to be 0, while callPrinting(180) holds none.
    EXPECT_FALSE(calls.row(1, 0).printed);
    EXPECT_EQ(calls.row(2, 0).notes, "paper-low");
    EXPECT_EQ(calls.callPrinting(0), 0u);
    EXPECT_EQ(calls.callPrinting(99), 0u);
    EXPECT_EQ(calls.callPrinting(100), 2u);
    EXPECT_EQ(calls.callPrinting(179), 2u);
    EXPECT_FALSE(calls.callPrinting(180));
}

TEST(Calls, TapeBytesPastFourGigabytesAndATapeStartedAgainStillLink)
{
    // 12,884,901,898, which cut to 32 bits would be 10. Offsets kept in 32 bits would land among
    // the small ranges here.
    constexpr std::uint64_t kFar = (std::uint64_t(1) << 32) * 3 + 10;  // past 12 GB
    const struct {
        std::uint64_t first, last;
    } printed[] = {{100, 200}, {kFar, kFar + 50}, {kFar + 50, kFar + 60}, {0, 40}};
    Calls calls;
    // After each call, in tape order and then (the tape started again) not.
    for (std::size_t made = 0; made < std::size(printed); ++made) {
        // One call is appended per pass and every call so far is asked again, so a later range
        // that breaks an earlier link is caught at once. The fourth range begins at 0, below its
        // predecessor, which breaks the rising order of the first three.
        calls.append("F() = 33 [tape " + std::to_string(printed[made].first) + "-" +
                     std::to_string(printed[made].last) + "]\n");
        for (std::size_t i = 0; i <= made; ++i) {
            EXPECT_EQ(calls.printed(i), (std::pair{printed[i].first, printed[i].last})) << "call " << i;
            // The ranges do not overlap, so each last byte has just one call to answer.
            EXPECT_EQ(calls.callPrinting(printed[i].last - 1), i) << "the last byte of call " << i;
        }
        EXPECT_EQ(calls.callPrinting(150), 0u) << "no other call printed there";
        // After the first pass this byte lies past everything printed; later it lies in the gap
        // between 200 and kFar. Neither may be given to the nearest call.
        EXPECT_FALSE(calls.callPrinting(kFar - 1)) << "between the calls";
    }
}

// Many calls, some printing, over many of the ranges' marks: each call's
// bytes and each byte's call, in tape order and after the tape started again.
TEST(Calls, EveryPrintedRangeOfManyCallsLinks)
{
    struct Printed {
        std::size_t call;
        std::uint64_t first, last;
    };
    std::vector<Printed> printed;
    std::string journal;
    std::uint64_t end = 0;
    for (std::size_t i = 0; i < 1'000; ++i) {
        if (i == 700)
            end = 0;  // the tape started again
        // Two calls of three print, so a call's index and the index of its range drift apart: call
        // 3 has the third range, not the fourth.
        if (i % 3 != 1) {
            // A gap of 0 to 4 bytes, then 1 to 400 bytes printed. Call 0 prints 0-1, call 2 prints
            // 3-78, call 3 prints 81-193, and call 5 starts at 193 with no gap. No range is empty,
            // so last - 1 is always a byte of it.
            const std::uint64_t first = end + i % 5, last = first + 1 + i * 37 % 400;
            printed.push_back({i, first, last});
            journal += "F() = 33 [tape " + std::to_string(first) + "-" + std::to_string(last) + "]\n";
            end = last;
        } else {
            journal += "G() = 33\n";
        }
    }
    Calls calls;
    calls.append(journal);
    std::size_t next = 0;
    for (std::size_t i = 0; i < 1'000; ++i) {
        // The ranges were collected in call order, so one index moving forward is enough to pair
        // them with the calls.
        const bool printing = next < printed.size() && printed[next].call == i;
        if (printing) {
            EXPECT_EQ(calls.printed(i), (std::pair{printed[next].first, printed[next].last})) << "call " << i;
            ++next;
        } else {
            EXPECT_FALSE(calls.printed(i)) << "call " << i << " printed nothing";
        }
    }
    // The newest call that printed a byte: the tape started again over the older ones.
    const auto newestPrinting = [&](std::uint64_t byte) {
        // There is no early exit: a later match replaces an earlier one, so the highest call index
        // wins. This plain scan is the measure for the lookup under test.
        std::optional<std::size_t> newest;
        for (const Printed &each : printed)
            if (each.first <= byte && byte < each.last)
                newest = each.call;
        return newest;
    };
    // Both edges of each range are tried, older ranges included. An older byte may now belong to a
    // newer call, or still to its own where the restarted tape did not reach or left a gap.
    for (const Printed &each : printed)
        for (const std::uint64_t byte : {each.first, each.last - 1})
            EXPECT_EQ(calls.callPrinting(byte), newestPrinting(byte)) << "byte " << byte;
    // The largest end is searched for, since after the restart the last range need not reach
    // furthest. The end is excluded from its range, so that very byte has no call.
    const auto furthest = std::ranges::max(printed, {}, &Printed::last).last;
    EXPECT_FALSE(calls.callPrinting(furthest)) << "past every call's bytes";
}

TEST(Calls, ClearedStartsAgainFromTheFirstLine)
{
    Calls calls;
    calls.slowMs = 5;
    calls.append(kTapJournal);
    calls.clear();
    EXPECT_EQ(calls.count(), 0u);
    EXPECT_EQ(calls.slowMs, 5) << "a setting, not the journal's";
    calls.append("F() = 33\n");
    EXPECT_EQ(calls.row(0, 0).journalLine, 1u);
}

// Told its file, a row reads its line again from it, a screen of rows at a
// time: in any order, each row is its own line, whatever its length or end,
// and rows appended after a screen was read come from the file as it is now.
TEST(Calls, RowsReadTheirLinesAgainFromTheJournalFile)
{
    impressora::test::Scratch scratch;
    const std::string path = scratch.path("journal.txt");
    std::vector<std::string> texts;  // each call's one argument
    std::vector<std::size_t> lines;  // and its line
    std::string journal = "\xEF\xBB\xBF";  // saved again by an editor
    const auto addCall = [&](std::string text, const char *end) {
        // The name holds the call's index, so a row that reads a neighbour's line shows it. Both
        // the name and the line number must be taken before the texts and the journal grow.
        const std::string name = "F" + std::to_string(texts.size());
        lines.push_back(std::size_t(std::count(journal.begin(), journal.end(), '\n')) + 1);
        journal += name + "(\"" + text + "\") = 0" + end;
        texts.push_back(std::move(text));
    };
    for (int i = 0; i < 3'000; ++i) {
        // Lines longer than what a screen reads at once, among short ones.
        const std::size_t length = i % 500 == 7 ? 200'000 : i % 500 == 9 ? 40'000 : std::size_t(i % 50);
        // Lengths run from 0 to 49 apart from the two long kinds, and the letter changes from call
        // to call. Every third line ends in a carriage return as well, which must not show up in
        // the arguments.
        addCall(std::string(length, char('a' + i % 26)), i % 3 == 0 ? "\r\n" : "\n");
        if (i % 100 == 0)
            journal += "14:03:05.001 4711 tap: a note between the calls\n";
        // The blank lines, like the tap notes, make no call but move the line numbers, so a row's
        // line can't be worked out from its index.
        if (i % 1'000 == 500)
            journal += std::string(300, '\n');  // more lines between two calls than a step holds
    }
    impressora::test::Scratch::write(path, journal);

    const auto rowsAre = [&](const Calls &calls, const std::vector<std::size_t> &order,
                             const char *name) {
        // A failed ASSERT leaves only this lambda, so one wrong row ends its own order and the
        // other orders still run.
        for (const std::size_t i : order) {
            const impressora::CallRow row = calls.row(i, 0);
            ASSERT_EQ(row.function, "F" + std::to_string(i)) << name << ", row " << i;
            ASSERT_EQ(row.arguments, "\"" + texts[i] + "\"") << name << ", row " << i;
            ASSERT_EQ(row.journalLine, lines[i]) << name << ", row " << i;
        }
    };
    const std::size_t count = texts.size();
    std::vector<std::size_t> forward(count), backward(count), scattered;
    for (std::size_t i = 0; i < count; ++i) {
        forward[i] = i;
        backward[i] = count - 1 - i;
        // 1009 shares no factor with 3000, so each row comes up exactly once: 0, 1009, 2018, then
        // 27. The jumps keep leaving the lines just read.
        scattered.push_back(i * 1'009 % count);
    }
    for (const auto &[name, order] :
         {std::pair{"forward", forward}, {"backward", backward}, {"scattered", scattered}}) {
        // A new object for each order, so nothing read for one order can answer for the next.
        Calls calls;
        calls.readLinesFrom(path);
        calls.append(journal);
        ASSERT_EQ(calls.count(), count);
        rowsAre(calls, order, name);
    }

    Calls calls;
    calls.readLinesFrom(path);
    calls.append(journal);
    rowsAre(calls, {count - 1}, "the newest");
    const std::size_t before = journal.size();
    addCall("appended after the screen was read", "\n");
    // The file must hold the new line before its row is asked for, as the row is read from there.
    // The new row is asked first, then the one before it, which had already been read.
    impressora::test::Scratch::append(path, journal.substr(before));
    calls.append(std::string_view(journal).substr(before));
    rowsAre(calls, {count, count - 1}, "appended");
}

}  // namespace
