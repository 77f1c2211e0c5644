// The rules a printer's window carries out, decided without any window:
// what a refresh shows while a large file comes in parts, when to read
// again, and what a save covers.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "nextread.h"
#include "paper.h"
#include "savecover.h"
#include "shownchanges.h"
#include "tape.h"

namespace impressora {

// Checks three decisions with plain values and no files: ShownChanges fed one read after another,
// nextReadDelay over combinations of its inputs, and saveCover over a small tape built in memory.
// Tables pair inputs with expected results, and the PrintTo overloads let googletest name the
// fields when a comparison fails. ShownChanges carries what it holds back from one read to the
// next, so the steps of a row depend on their order, while each row starts with a new object.
void PrintTo(const Refreshed &r, std::ostream *out)
{
    *out << "{tape " << r.tape << ", memory " << r.memory << ", calls " << r.calls << ", conditions "
         << r.conditions << ", tapeRestarted " << r.tapeRestarted << ", callsRestarted " << r.callsRestarted
         << ", more " << r.more << "}";
}

void PrintTo(const SaveCover &c, std::ostream *out)
{
    *out << "{documents " << c.firstDocument << ".." << c.lastDocument << ", lines " << c.firstLine << " +"
         << c.lineCount << "}";
}

}  // namespace impressora

namespace {

using impressora::Refreshed;
using namespace std::chrono_literals;

// ---- A refresh shows the paper and the calls once a large file's last part is in.

struct Step {
    Refreshed read;   // what the files' read changed
    Refreshed shown;  // what the window is to show of it
};

// One row: reads given in turn to the same ShownChanges, each beside what must come out of it.
struct Merging {
    const char *name;
    std::vector<Step> steps;
};

// Fields left out are false. In the second row read 0 brings the tape's restart, held back because
// more is set; read 1 adds a tape change without a restart; read 2 has more false and gives tape
// and tapeRestarted together. So held flags add up, and a later read does not wipe an earlier
// restart.
const Merging kMerging[] = {
    {"a small change is shown as read",
     {{{.tape = true, .memory = true}, {.tape = true, .memory = true}},
      {{.calls = true, .conditions = true}, {.calls = true, .conditions = true}}}},
    {"the tape restarted in its first part is still restarted when its last is in",
     {{{.tape = true, .tapeRestarted = true, .more = true}, {.more = true}},
      {{.tape = true, .more = true}, {.more = true}},
      {{.tape = true}, {.tape = true, .tapeRestarted = true}}}},
    {"the calls restarted between parts, the tape's parts merged with them",
     {{{.tape = true, .more = true}, {.more = true}},
      {{.calls = true, .callsRestarted = true, .more = true}, {.more = true}},
      {{}, {.tape = true, .calls = true, .callsRestarted = true}}}},
    {"memory and conditions are shown at once, while parts are read",
     {{{.tape = true, .memory = true, .more = true}, {.memory = true, .more = true}},
      {{.conditions = true, .more = true}, {.conditions = true, .more = true}},
      {{.tape = true}, {.tape = true}}}},
    {"once shown, what the parts changed is not shown again",
     {{{.tape = true, .tapeRestarted = true, .more = true}, {.more = true}},
      {{}, {.tape = true, .tapeRestarted = true}},
      {{}, {}},
      {{.calls = true}, {.calls = true}}}},
};

TEST(SessionRefresh, PartsAreShownTogetherOnceTheLastIsIn)
{
    for (const Merging &merging : kMerging) {
        SCOPED_TRACE(merging.name);
        // What is held back lives in this object, so a new one keeps the rows apart.
        impressora::ShownChanges shown;
        for (std::size_t i = 0; i < merging.steps.size(); ++i) {
            SCOPED_TRACE("read " + std::to_string(i));
            // show() changes what is held as well as answering, so call it exactly once a read, in
            // order.
            EXPECT_EQ(shown.show(merging.steps[i].read), merging.steps[i].shown);
        }
    }
}

// ---- When to read again, told of no change.

TEST(SessionNextRead, PartsAtOnceUnwatchedOnATimerRunningCallsSoonElseOnlyWhenTold)
{
    struct Row {
        bool notifies, parts;
        std::size_t running;
        // nullopt means no timer at all: the next read waits until a change is told.
        std::optional<std::chrono::milliseconds> delay;
    };
    // The rows fix which input wins. Parts come first, even unwatched with 3 calls running; then a
    // file without notices, even with 2 running; then a running call; with none of these there is
    // no delay.
    const Row rows[] = {
        {true, true, 0, impressora::kPartsDelay},      {false, true, 3, impressora::kPartsDelay},
        {false, false, 0, impressora::kUnwatchedDelay}, {false, false, 2, impressora::kUnwatchedDelay},
        {true, false, 1, impressora::kRunningDelay},    {true, false, 0, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string("notifies ") + (row.notifies ? "yes" : "no") + ", parts " +
                     (row.parts ? "yes" : "no") + ", running " + std::to_string(row.running));
        EXPECT_EQ(impressora::nextReadDelay(row.notifies, row.parts, row.running), row.delay);
    }
    // The table compares with the constants themselves and would pass whatever their values, so
    // their order is checked here.
    EXPECT_LT(impressora::kPartsDelay, impressora::kRunningDelay) << "parts read before a running call's time";
    EXPECT_LT(impressora::kRunningDelay, impressora::kUnwatchedDelay) << "a running call's time moves on more often";
}

// ---- What a save covers.

const std::string kRule(vprinter::kColumns, '=');
const std::string kDash(vprinter::kColumns, '-');

std::string coupon(const std::string &coo)
{
    std::string text;
    for (const std::string &line : {kRule, vprinter::centred("IMPRESSORA FISCAL VIRTUAL"), kDash, "COO: " + coo})
        text += line + "\n";
    return text;
}

impressora::Tape tapeOf(const std::string &text)
{
    impressora::Tape tape;
    tape.append(text);
    return tape;
}

TEST(SessionSaveCover, NothingPrintedIsNothingToSave)
{
    const impressora::Tape empty;
    // Index 0 is a real selection, not the lack of one, but on an empty tape it points at no line
    // and must not be followed.
    for (const impressora::SaveScope scope : {impressora::SaveScope::Document, impressora::SaveScope::Roll})
        for (const std::optional<std::size_t> selected : {std::optional<std::size_t>(), std::optional<std::size_t>(0)})
            EXPECT_EQ(impressora::saveCover(empty, scope, selected), std::nullopt) << "no line printed";
}

TEST(SessionSaveCover, TheSelectedLinesDocumentElseTheNewestOrTheWholeRoll)
{
    const impressora::Tape tape = tapeOf(coupon("000007") + coupon("000008") + coupon("000009"));
    // Stops the test here if the cut is wrong, since documentCount() - 1 below would wrap round at
    // zero.
    ASSERT_EQ(tape.documentCount(), 3u);
    // One document is both first and last of its cover: for d = 1 that is {1, 1, 4, 4}.
    const auto documentCover = [&](std::size_t d) {
        const impressora::Document document = tape.document(d);
        return impressora::SaveCover{d, d, document.firstLine, document.lineCount};
    };
    // The last document is an index, the lines are a count: {0, 2, 0, 12} here.
    const impressora::SaveCover roll{0, tape.documentCount() - 1, 0, tape.lineCount()};
    const std::size_t newest = tape.documentCount() - 1;
    const std::size_t inSecond = tape.document(1).firstLine + 1;
    struct Row {
        const char *name;
        impressora::SaveScope scope;
        std::optional<std::size_t> selected;
        impressora::SaveCover cover;
    };
    // tape.lineCount() is 12, one past the last index 11, the smallest selection that no longer
    // fits the tape.
    const Row rows[] = {
        {"no line selected: the newest document", impressora::SaveScope::Document, std::nullopt, documentCover(newest)},
        {"a line of the second document", impressora::SaveScope::Document, inSecond, documentCover(1)},
        {"the first line", impressora::SaveScope::Document, 0, documentCover(0)},
        {"a line the tape no longer holds: the newest", impressora::SaveScope::Document, tape.lineCount(),
         documentCover(newest)},
        {"the roll, none selected", impressora::SaveScope::Roll, std::nullopt, roll},
        {"the roll, whatever is selected", impressora::SaveScope::Roll, inSecond, roll},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(impressora::saveCover(tape, row.scope, row.selected), row.cover);
    }
}

}  // namespace
