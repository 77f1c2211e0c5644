// Journals read back: every byte of a text comes back through both
// writers' notation, each kind of line parses to what it says, a broken
// line is an error naming what is wrong, the tap's two lines of a call
// join, and the figures per function hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "durations.h"
#include "entry.h"
#include "faces.h"
#include "glanceahead.h"
#include "journal.h"
#include "quoted.h"
#include "reader.h"
#include "returncodes.h"
#include "stats.h"
#include "tap.h"
#include "utf8.h"

using fiscal::journal::Call;
using fiscal::journal::Entry;
using fiscal::journal::parseEntry;
using fiscal::journal::Value;

namespace {

// Each text puts one byte between "a" and "z", so a reader that swallowed a neighbour along with
// an escape, or stopped early, would give back a different text. It runs once for each writer's
// notation, and unquoted() must read both.
TEST(JournalText, EveryByteComesBackThroughBothWriters)
{
    // Zero is left out because both writers take a C string: a NUL in the middle would end the
    // text right after the "a".
    for (int byte = 1; byte < 256; ++byte) {
        const std::string text = std::string("a") + char(byte) + "z";
        for (const std::string &written : {vprinter::quoted(text.c_str()), tap::shown(text.c_str())}) {
            const auto back = fiscal::unquoted(written);
            ASSERT_TRUE(back) << "byte " << byte << " written as " << written;
            EXPECT_EQ(back->first, text) << "byte " << byte << " written as " << written;
            // The second member counts the written characters used up, both quotes included. Equal
            // to the whole size, it shows that nothing is left over, which parseEntry's argument
            // lists depend on to find the next comma.
            EXPECT_EQ(back->second, written.size()) << written;
            EXPECT_EQ(fiscal::quotedLength(written), written.size()) << "checked alone: " << written;
        }
    }
}

TEST(JournalText, WhatNoWriterWritesIsRefused)
{
    // Each text is broken in one way: no closing quote, an unknown escape, a raw tab, a hex escape
    // of a single digit, a UTF-8 lead byte without its continuation, a character outside the code
    // page, no opening quote.
    for (const char *bad : {"\"open", "\"bad \\q escape\"", "\"bare \t tab\"", "\"\\x4\"",
                            "\"\xC3\"", "\"\xE2\x82\xAC\xE2\x84\xA6\"" /* an omega: no byte */,
                            "no quote"}) {
        EXPECT_FALSE(fiscal::unquoted(bad)) << bad;
        // quotedLength() only measures, yet it must refuse exactly what unquoted() refuses, or a
        // glance would accept a line that the whole reading rejects.
        EXPECT_FALSE(fiscal::quotedLength(bad)) << "checked alone: " << bad;
    }
}

TEST(JournalEntry, EachKindOfLineReadsAsWritten)
{
    const auto sold = parseEntry(
        R"(VendaItem("0001", "Café", null, "10", "01", "UN", "2") = 87 [paper-out; us 1200-1350])");
    ASSERT_TRUE(sold.entry) << sold.error;
    EXPECT_EQ(sold.entry->kind, Entry::Kind::Return);
    EXPECT_EQ(sold.entry->function, "VendaItem");
    ASSERT_EQ(sold.entry->args.size(), 7u);
    // The two UTF-8 bytes C3 A9 of the line become the single byte E9, so `bytes` holds what the
    // driver was given and not what the journal shows.
    EXPECT_EQ(sold.entry->args[1].bytes, "Caf\xE9") << "UTF-8 back to the code page";
    // A bare null is a kind of its own. The quoted text "null" would be an ordinary text argument.
    EXPECT_EQ(sold.entry->args[2].kind, Value::Kind::Null);
    EXPECT_EQ(sold.entry->code, 87);
    // The bracket is split at its semicolons, and the "us" part is taken out into startUs and
    // durationMs: 1350 - 1200 = 150 microseconds, or 0.15 ms. Only what remains counts as a note.
    EXPECT_EQ(sold.entry->notes, std::vector<std::string>{"paper-out"});
    EXPECT_EQ(sold.entry->startUs, 1200);
    // value_or(-1) lets an absent duration fail the comparison instead of reading an empty
    // optional.
    EXPECT_DOUBLE_EQ(sold.entry->durationMs.value_or(-1), 0.15);
    // Only lines that open with a time and a process number carry a process id.
    EXPECT_FALSE(sold.entry->processId);

    // The three dots in place of an answer make this a Start. Its destination has no contents yet,
    // so it is written as (buffer) and read as a kind of its own.
    const auto started =
        parseEntry(R"(14:03:05.655 4711 LeRegistrador("18", (buffer)) ...)");
    ASSERT_TRUE(started.entry) << started.error;
    EXPECT_EQ(started.entry->kind, Entry::Kind::Start);
    EXPECT_EQ(started.entry->processId, 4711u);
    // The time is kept as milliseconds since midnight: 14:03:05.655 is 50585 seconds and 655 ms,
    // so 50585655.
    EXPECT_EQ(started.entry->timeOfDayMs, ((14 * 60 + 3) * 60 + 5) * 1000 + 655);
    EXPECT_EQ(started.entry->args[1].kind, Value::Kind::Buffer);

    const auto returned =
        parseEntry(R"(14:03:07.187 4711 DLLQ7_ExecutaComando(0, "AbreCupomFiscal") = -2 [1532.104 ms])");
    ASSERT_TRUE(returned.entry) << returned.error;
    EXPECT_EQ(returned.entry->code, -2);
    // Here the bracket gives the duration directly in milliseconds, and like the "us" form it
    // leaves no note behind.
    EXPECT_DOUBLE_EQ(returned.entry->durationMs.value_or(-1), 1532.104);
    EXPECT_TRUE(returned.entry->notes.empty());

    const auto scripted = parseEntry(R"(Relatorio_XZ("1") = 124 (scripted))");
    ASSERT_TRUE(scripted.entry) << scripted.error;
    EXPECT_TRUE(scripted.entry->scripted);

    const auto fault = parseEntry(R"(AbreGaveta() = fault)");
    ASSERT_TRUE(fault.entry) << fault.error;
    EXPECT_EQ(fault.entry->kind, Entry::Kind::Fault);

    const auto told = parseEntry("14:03:05.001 4711 tap: no target; its calls answer -2");
    ASSERT_TRUE(told.entry) << told.error;
    // A line the tap writes about itself is no call. The "tap: " prefix is dropped, and the
    // semicolon in the text does not split it.
    EXPECT_EQ(told.entry->kind, Entry::Kind::Note);
    EXPECT_EQ(told.entry->text, "no target; its calls answer -2");

    // A note may hold quotes and brackets of its own.
    const auto unreadable = parseEntry(
        R"(InicializaDLL("COM1") = 8 [state file "/tmp/x [1]" cannot be read: cut short])");
    // Ending the notes at the first closing bracket would cut this one after "[1" and leave the
    // rest as text that cannot be read.
    ASSERT_TRUE(unreadable.entry) << unreadable.error;
    EXPECT_EQ(unreadable.entry->notes,
              std::vector<std::string>{R"(state file "/tmp/x [1]" cannot be read: cut short)"});
}

TEST(JournalEntry, ABrokenLineSaysWhatIsWrong)
{
    // Arguments are numbered from 1. After "0001" and a comma a second argument is due, so the end
    // of the line is blamed on argument 2, while a missing comma is blamed on the list. The twenty
    // nines exceed even 64 bits, and such a number is refused, not wrapped.
    const struct {
        const char *line;
        const char *error;
    } rows[] = {
        {"hello world", "not a driver call"},
        {"VendaItem(\"0001\", ", "argument 2 of VendaItem cannot be read"},
        {"VendaItem(\"0001\" \"x\") = 0", "the arguments of VendaItem are cut short"},
        {"VendaItem(\"00", "argument 1 of VendaItem cannot be read"},
        {"AbreGaveta()", "AbreGaveta has no answer"},
        {"AbreGaveta() = OK", "the answer of AbreGaveta is not a number"},
        {"AbreGaveta() = 0 trailing", "text after the answer of AbreGaveta cannot be read"},
        {"AbreGaveta() = fault 3", "text after the fault of AbreGaveta"},
        {"AbreGaveta(99999999999999999999) = 0", "argument 1 of AbreGaveta cannot be read"},
    };
    for (const auto &row : rows) {
        const auto parsed = parseEntry(row.line);
        EXPECT_FALSE(parsed.entry) << row.line;
        EXPECT_EQ(parsed.error, row.error) << row.line;
    }
}

// glanceEntry() and parseEntry() are two readings of one notation. Each line goes through both,
// and any change to the notation has to reach both for this to hold.
TEST(JournalEntry, AGlanceReadsWhatTheWholeReadingReads)
{
    for (const char *line : {
             R"(VendaItem("0001", "Café", null, "10", "01", "UN", "2") = 87 [paper-out; us 1200-1350])",
             R"(14:03:05.655 4711 LeRegistrador("18", (buffer)) ...)",
             R"(14:03:07.187 4711 DLLQ7_ExecutaComando(0, "AbreCupomFiscal") = -2 [1532.104 ms])",
             R"(Relatorio_XZ("1") = 124 (scripted))",
             R"(FechaCupom("OPERADOR") = 33 [tape 766-883; us 12-20])",
             R"(AbreGaveta() = fault)",
             "14:03:05.001 4711 tap: no target; its calls answer -2",
             R"(InicializaDLL("COM1") = 8 [state file "/tmp/x [1]" cannot be read: cut short])",
             // Broken lines: the same error.
             "hello world", "VendaItem(\"0001\", ", "VendaItem(\"0001\" \"x\") = 0",
             "VendaItem(\"00", "AbreGaveta()", "AbreGaveta() = OK", "AbreGaveta() = 0 trailing",
             "AbreGaveta() = fault 3", "AbreGaveta(99999999999999999999) = 0",
             "VendaItem(\"bare \t tab\") = 0", "VendaItem(\"\xE2\x82\xAC\xE2\x84\xA6\") = 0"}) {
        const auto parsed = parseEntry(line);
        const auto glanced = fiscal::journal::glanceEntry(line);
        // This must be an ASSERT: the comparison below dereferences the glance whenever the whole
        // reading gave an entry.
        ASSERT_EQ(glanced.glance.has_value(), parsed.entry.has_value()) << line;
        // Compared for good lines too, where neither reading may leave an error behind.
        EXPECT_EQ(glanced.error, parsed.error) << line;
        if (parsed.entry) {
            EXPECT_EQ(*glanced.glance, fiscal::journal::glanceOf(*parsed.entry)) << line;
        }
    }
}

// Reads a journal held in a string. A caller that expects a failure passes `error`, which is
// overwritten on every call; without it, a failure fails the test. Calls handed over before the
// failure are still returned.
std::vector<Call> callsOf(const std::string &journal, std::optional<fiscal::journal::ReadError> *error = nullptr)
{
    std::vector<Call> calls;
    std::istringstream in(journal);
    const auto failure = fiscal::journal::readJournal(in, [&](Call &&call) { calls.push_back(std::move(call)); });
    // The message dereferences `failure` only when the check fails, since gtest evaluates the
    // streamed part only then, and at that point it holds a value.
    if (error)
        *error = failure;
    else
        EXPECT_FALSE(failure) << failure->line << ": " << failure->what;
    return calls;
}

// Process 8 starts between the two lines of process 7, so pairing a return with the line just
// above it would join the wrong calls.
TEST(JournalReader, TheTapsTwoLinesOfACallJoinByProcess)
{
    const auto calls = callsOf(
        "10:00:00.000 7 InicializaDLL(\"COM1\") ...\n"
        "10:00:00.001 8 AbreGaveta() ...\n"
        "10:00:00.002 7 InicializaDLL(\"COM1\") = 0 [2.000 ms]\n"
        "10:00:00.100 8 AbreGaveta() = 0 [99.000 ms]\n"
        "10:00:01.000 7 LeRegistrador(\"18\", (buffer)) ...\n");
    // Five lines make three calls: two pairs, and one start without a return, which is handed over
    // at the end of the journal.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].entry.function, "InicializaDLL");
    EXPECT_EQ(calls[0].startLine, 1u);
    // `line` is where the answer stands and `startLine` where the call began. Both are kept
    // because messages and order need different ones.
    EXPECT_EQ(calls[0].line, 3u);
    EXPECT_EQ(calls[0].entry.timeOfDayMs, 10 * 3600 * 1000) << "the time it began";
    EXPECT_EQ(calls[1].startLine, 2u);
    EXPECT_EQ(calls[1].line, 4u);
    EXPECT_EQ(calls[2].outcome, Call::Outcome::Running) << "started, never returned";
    // With no return line to point at, a running call's `line` is that of its start.
    EXPECT_EQ(calls[2].line, 5u);
}

TEST(JournalReader, AGlancingReaderHandsTheSameCalls)
{
    const std::string journal =
        "10:00:00.000 7 InicializaDLL(\"COM1\") ...\n"
        "10:00:00.001 8 AbreGaveta() ...\n"
        "10:00:00.002 7 InicializaDLL(\"COM1\") = 0 [2.000 ms]\n"
        "10:00:00.050 9 tap: no target; its calls answer -2\n"
        "10:00:00.100 8 AbreGaveta() = fault\n"
        "VendaItem(\"0001\", \"Caf\xC3\xA9\") = 33 [tape 0-10; us 5-9]\n"
        "10:00:01.000 7 LeRegistrador(\"18\", (buffer)) ...\n";
    // The whole reading gives the expected calls. It is finished before the glancing reader
    // starts, so the callback can look up each call by its position.
    const auto whole = callsOf(journal);
    // Each glance is compared as it comes: it points into the line just fed.
    std::size_t handed = 0;
    fiscal::journal::Reader reader{fiscal::journal::Reader::OnGlance(
        [&](const fiscal::journal::CallGlance &got) {
            // An ASSERT leaves only the callback, not the test, but it does keep whole[handed]
            // within its bounds.
            ASSERT_LT(handed, whole.size()) << "more calls than the whole reading";
            const fiscal::journal::CallGlance expected = fiscal::journal::glanceOf(whole[handed]);
            EXPECT_EQ(got.outcome, expected.outcome) << "call " << handed;
            EXPECT_EQ(got.line, expected.line) << "call " << handed;
            EXPECT_EQ(got.startLine, expected.startLine) << "call " << handed;
            EXPECT_EQ(got.glance, expected.glance) << "call " << handed;
            ++handed;
        })};
    std::istringstream in(journal);
    // getline() reuses `line`, so a glance handed out for one line is no longer valid once the
    // next is read.
    for (std::string line; std::getline(in, line);)
        ASSERT_TRUE(reader.feed(line)) << reader.error().what;
    // These are InicializaDLL of process 7, the fault of process 8 and VendaItem, which has no
    // process and needs no start line. The tap's note is not handed over as a call.
    EXPECT_EQ(handed, 3u) << "the returned and the faulted calls";
    ASSERT_EQ(reader.running().size(), 1u) << "LeRegistrador, in flight";
    EXPECT_EQ(reader.running()[0].entry.args.size(), 2u) << "read in full when asked for";
    EXPECT_EQ(reader.notes(), (std::vector<std::pair<std::size_t, std::string>>{
                                  {4, "no target; its calls answer -2"}}));
    // Only finish() declares the call in flight to be running for good and hands it over, which
    // brings the count from 3 to 4.
    reader.finish();
    EXPECT_EQ(handed, whole.size()) << "and the call in flight at the end";
}

// Lines glanced ahead on other threads come back in file order, each as
// glanceEntry reads it as a Reader takes it, whatever the helpers and
// wherever a slice of lines ends.
TEST(JournalReader, LinesGlancedAheadComeBackInOrderAsEachReadsAlone)
{
    // Starts, returns, a fault, a Windows line end, an empty line and a broken one: an error or a
    // skipped line must not shift the results of the lines around it.
    const std::vector<std::string> kinds = {
        "10:00:00.000 7 InicializaDLL(\"COM1\") ...",
        "10:00:00.002 7 InicializaDLL(\"COM1\") = 0 [2.000 ms]",
        "VendaItem(\"0001\", \"X\") = 33 [tape 0-10; us 5-9; power-off]\r",
        "",
        "garbage",
        "Relatorio_XZ(\"1\") = fault",
    };
    constexpr std::size_t kSlice = fiscal::journal::GlanceAhead::kSliceLines;
    std::vector<std::string> text;
    // Three full slices and seven lines more leave a last slice that is only partly filled. Only
    // the first line carries a byte-order mark.
    for (std::size_t i = 0; i < 3 * kSlice + 7; ++i)
        text.push_back((i == 0 ? std::string(fiscal::text::kUtf8Bom) : std::string()) +
                       kinds[i * 7 % kinds.size()]);
    // One object serves all the runs, so results left from a longer or shorter run before would
    // show up here.
    fiscal::journal::GlanceAhead ahead;
    // The counts lie just below, on and just above a slice's end, where a line could be lost or
    // handed twice.
    for (const std::size_t count : {std::size_t(1), kSlice - 1, kSlice, kSlice + 1, text.size()}) {
        for (const unsigned helpers : {0u, 1u, 3u, 8u}) {
            for (const bool journalStart : {true, false}) {
                SCOPED_TRACE(std::to_string(count) + " lines, " + std::to_string(helpers) +
                             " helpers" + (journalStart ? ", from the journal's start" : ""));
                // The views point into `text`, which must not grow from here on.
                const std::vector<std::string_view> lines(text.begin(), text.begin() + long(count));
                std::size_t next = 0;
                ahead.each(lines, journalStart, helpers, [&](std::size_t i, fiscal::journal::Glanced &&got) {
                    // On failure this leaves only the callback, before `next` moves on, so the
                    // total checked after each() is wrong as well.
                    ASSERT_EQ(i, next) << "in file order";
                    ++next;
                    const std::string_view line =
                        fiscal::journal::journalLine(lines[i], journalStart && i == 0);
                    // The line is already counted in `next`, so empty lines are handed over too;
                    // only their contents go unchecked.
                    if (line.empty())
                        return;  // left unread: a Reader skips it
                    const fiscal::journal::Glanced alone = fiscal::journal::glanceEntry(line);
                    EXPECT_EQ(got.glance, alone.glance) << "line " << i;
                    EXPECT_EQ(got.error, alone.error) << "line " << i;
                });
                EXPECT_EQ(next, count) << "every line handed";
            }
        }
    }
}

TEST(JournalReader, ACutLastLineOrABrokenOneNamesItsLine)
{
    std::optional<fiscal::journal::ReadError> error;
    // The missing line end is reported rather than the missing answer: a journal still being
    // written may stop anywhere, even where the rest happens to parse.
    callsOf("AbreGaveta() = 0\nAbreGaveta() = ", &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2u);
    EXPECT_EQ(error->what, "the last line is cut short (no line end)");

    callsOf("\xEF\xBB\xBF" "AbreGaveta() = 0\r\n\r\nAbreGaveta() = 0\ngarbage\n", &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 4u) << "a byte-order mark, blank lines and Windows line ends are no error";
    EXPECT_EQ(error->what, "not a driver call");
}

TEST(JournalFaces, AnswersDecodeByEachFacesOwnWords)
{
    const auto &marv3 = fiscal::faces::dllmarv3Face();
    const auto &q7 = fiscal::faces::dllq7Face();
    // Codes with and without a sentence are mixed. Where TraduzRetorno leaves the sentence empty,
    // decode() gives the bare number with no space after it.
    for (int code : {0, 8, 33, 87, 124, 30, 200, -1}) {
        std::string sentence;
        kesta::TraduzRetorno(code, sentence);
        EXPECT_EQ(marv3.decode("VendaItem", code),
                  std::to_string(code) + (sentence.empty() ? "" : " " + sentence));
    }
    EXPECT_EQ(q7.decode("DLLQ7_ExecutaComando", -10),
              "-10 DLLQ7_E_PAPER_OUT (" + std::string(q7.code(-10)->sentence) + ")");
    // The function matters as well as the code: a positive answer of DLLQ7_IniciaDriver is read as
    // a connection number.
    EXPECT_EQ(q7.decode("DLLQ7_IniciaDriver", 3), "3 (conexão 3)");
    EXPECT_EQ(q7.decode("DLLQ7_ExecutaComando", -99), "-99");
    // The addresses are compared, so faceOf() has to return the same face object as the accessors,
    // not a copy.
    EXPECT_EQ(fiscal::faces::faceOf("DLLQ7_LimpaParams"), &q7);
    EXPECT_EQ(fiscal::faces::faceOf("LeRegistrador"), &marv3);
    EXPECT_EQ(fiscal::faces::faceOf("printf"), nullptr);
    const auto *leRegistrador = marv3.find("LeRegistrador");
    ASSERT_NE(leRegistrador, nullptr);
    EXPECT_EQ(std::vector(leRegistrador->params.begin(), leRegistrador->params.end()),
              (std::vector{fiscal::faces::Param::Text, fiscal::faces::Param::OutBuffer}));
}

// The ranks kept compactly are the nearest ranks of all the durations
// sorted: durations that repeat (kept as counts), ones all distinct (kept
// each, past the counts' room), and a mix that starts repeating and later
// does not.
TEST(JournalStats, DurationRanksAsASortGivesThem)
{
    // `duration` depends only on the index, so calling it twice for one index feeds the same value
    // to Durations and to the sorted list.
    struct Case {
        const char *name;
        std::function<float(std::size_t)> duration;
        std::size_t count;
    };
    // The second case has at most 97 different values. In the third, 7919 and 300007 share no
    // factor, so all 300007 values differ. The last has five values for 50000 calls, then a new
    // one each time, which forces the change of storage midway.
    const std::vector<Case> cases{
        {"one", [](std::size_t) { return 3.5f; }, 1},
        {"repeating", [](std::size_t i) { return float((i * 7919) % 97) / 8; }, 100'000},
        {"distinct", [](std::size_t i) { return float((i * 7919) % 300'007) / 1000; }, 300'007},
        {"repeating, then distinct",
         [](std::size_t i) { return i < 50'000 ? float(i % 5) : float(i) / 3; }, 400'000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fiscal::journal::Durations durations;
        std::vector<float> all;
        for (std::size_t i = 0; i < c.count; ++i) {
            durations.add(c.duration(i));
            all.push_back(c.duration(i));
        }
        std::sort(all.begin(), all.end());
        // The nearest rank counts from 1: for 20 values the median is the 10th, at index 9. The
        // max() keeps a rank of 0 from wrapping round when 1 is subtracted.
        const auto nearest = [&](double fraction) {
            const auto rank = std::size_t(std::ceil(fraction * double(all.size())));
            return all[std::max<std::size_t>(rank, 1) - 1];
        };
        const auto ranks = durations.ranks();
        EXPECT_EQ(durations.size(), all.size());
        // Exact comparison is right here, as a rank is one of the durations added and never an
        // average of two.
        EXPECT_EQ(ranks.shortest, all.front());
        EXPECT_EQ(ranks.median, nearest(0.5));
        EXPECT_EQ(ranks.p95, nearest(0.95));
        EXPECT_EQ(ranks.longest, all.back());
    }
}

TEST(JournalStats, FiguresPerFunctionAndTheSlowestCalls)
{
    std::string journal;
    // AbreGaveta takes 1..20 ms; two of its calls fail.
    for (int ms = 1; ms <= 20; ++ms)
        journal += "AbreGaveta() = " + std::string(ms % 10 == 0 ? "8" : "0") + " [us " +
                   std::to_string(ms * 100000) + "-" + std::to_string(ms * 100000 + ms * 1000) +
                   "]\n";
    journal += "EstadoImpressora() = 119\nVendaItem(\"1\", \"\", \"\", \"\", \"\", \"\", \"\") = fault\n";
    // The 3 limits how many slowest calls are kept; the figures still cover every call.
    fiscal::journal::Stats stats(3);
    for (const Call &call : callsOf(journal))
        stats.add(call);
    const auto figures = stats.figures();
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[0].function, "AbreGaveta");
    EXPECT_EQ(figures[0].calls, 20u);
    // The answers 8 at 10 ms and 20 ms are the two failures, and their durations count like the
    // others.
    EXPECT_EQ(figures[0].failures, 2u);
    EXPECT_EQ(figures[0].answers, (std::map<std::int32_t, std::size_t>{{0, 18}, {8, 2}}));
    EXPECT_DOUBLE_EQ(figures[0].shortest, 1);
    EXPECT_DOUBLE_EQ(figures[0].median, 10);
    // 0.95 * 20 is 19, so the 19th duration, 19 ms. The total is 1 + 2 + ... + 20 = 210.
    EXPECT_DOUBLE_EQ(figures[0].p95, 19);
    EXPECT_DOUBLE_EQ(figures[0].longest, 20);
    EXPECT_DOUBLE_EQ(figures[0].total, 210);
    // The answer 119 is not 0, yet it does not count as a failure for EstadoImpressora, while 8
    // does for AbreGaveta: the judgement depends on the function.
    EXPECT_EQ(figures[1].failures, 0u) << "a printer state is an answer";
    EXPECT_EQ(figures[1].timed, 0u);
    EXPECT_EQ(figures[2].faults, 1u);
    // A fault has no code, but it counts among the failures as well as the faults.
    EXPECT_EQ(figures[2].failures, 1u);
    const auto slowest = stats.slowest();
    ASSERT_EQ(slowest.size(), 3u);
    EXPECT_DOUBLE_EQ(slowest[0].ms, 20);
    EXPECT_EQ(slowest[0].line, 20u);
    EXPECT_DOUBLE_EQ(slowest[2].ms, 18);
}

}  // namespace
