// The tape's pieces where the printer's rules say, also when a document was
// cut short, and its lines found by byte offset.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "longtext.h"
#include "paper.h"
#include "scratch.h"
#include "tape.h"

namespace {

using impressora::test::sameText;
using impressora::test::Scratch;
using vprinter::centred;

// Feeds text to a Tape and checks how it falls into lines and documents, and how byte offsets lead
// to lines and back. Small tapes are written out line by line; a LongTape brings 120,000 lines
// along with the right answer for each. The parameterised tests call readLinesFrom() before
// appending, so that the tape may drop blocks and fetch them from the file, then read in several
// orders or after the file was changed. There the file has to hold the same bytes as the appended
// parts, or old lines cannot be had again.
const std::string kRule(vprinter::kColumns, '=');
const std::string kDash(vprinter::kColumns, '-');

// Each string gets a '\n' of its own, so an empty string becomes a blank line.
std::string lines(const std::vector<std::string> &each)
{
    std::string text;
    for (const std::string &line : each)
        text += line + "\n";
    return text;
}

// Title and line count in one string, as in "Redução Z 3", so one comparison checks both the name
// of a piece and where it was cut.
std::vector<std::string> titles(const impressora::Tape &tape)
{
    std::vector<std::string> titles;
    for (std::size_t d = 0; d < tape.documentCount(); ++d)
        titles.push_back(tape.document(d).title + " " +
                         std::to_string(tape.document(d).lineCount));
    return titles;
}

// No closing rule follows COO 000007, so the next opening rule and heading have to end that
// document: 4 lines, then 6. The parts are appended separately, so the cut also has to work from
// one append to the next.
TEST(Tape, ACouponCutShortEndsWhereTheNextOneBegins)
{
    impressora::Tape tape;
    // A coupon opened, the printer restarted, a coupon in full.
    tape.append(lines({kRule, centred("IMPRESSORA FISCAL VIRTUAL"), kDash, "COO: 000007"}));
    tape.append(lines({kRule, centred("IMPRESSORA FISCAL VIRTUAL"), kDash, "COO: 000008",
                       centred("CUPOM FISCAL CANCELADO"), kRule}));
    // The CANCELADO line is what adds "(cancelado)" to the title, and the 6 lines include both
    // rules.
    EXPECT_EQ(titles(tape), (std::vector<std::string>{"Cupom fiscal COO 000007 4",
                                                      "Cupom fiscal COO 000008 (cancelado) 6"}));
}

// The 11 lines fall into 3 + 1 + 3 + 4. No rule stands between the closed-day note and the blank
// lines, so the change in the kind of line has to part them.
TEST(Tape, WhatPrintsBetweenDocumentsMakesPiecesByKind)
{
    impressora::Tape tape;
    tape.append(lines({kRule, centred("REDUCAO Z"), kRule, centred("DIA FECHADO"), "", "", "",
                       kRule, centred("LEITURA X"), "COO: 000009", kRule}));
    EXPECT_EQ(titles(tape), (std::vector<std::string>{"Redução Z 3", "Dia fechado 1",
                                                      "Avanço de linhas 3",
                                                      "Leitura X COO 000009 4"}));
}

// Offsets count the file's bytes, the '\r' included: "ab\n" takes 0 to 2, "cde\r\n" 3 to 7 and
// "f\n" 8 to 9, so the end is 10.
TEST(Tape, LinesAndOffsetsAsInTheFile)
{
    impressora::Tape tape;
    tape.append("ab\n");
    tape.append("cde\r\nf\n");
    ASSERT_EQ(tape.lineCount(), 3u);
    EXPECT_EQ(tape.line(1), "cde");
    EXPECT_EQ(tape.offsetOfLine(0), 0u);
    EXPECT_EQ(tape.offsetOfLine(1), 3u);
    EXPECT_EQ(tape.offsetOfLine(2), 8u);
    EXPECT_EQ(tape.offsetOfLine(3), 10u) << "the end";
    EXPECT_EQ(tape.lineAtOffset(0), 0u);
    EXPECT_EQ(tape.lineAtOffset(2), 0u) << "its line end";
    EXPECT_EQ(tape.lineAtOffset(7), 1u);
    EXPECT_EQ(tape.lineAtOffset(9), 2u);
    // An offset at the tape's size belongs to no line and gives lineCount(), so check the answer
    // before using it as an index.
    EXPECT_EQ(tape.lineAtOffset(10), 3u) << "past the end";
    // Text is put together from the lines as shown, each with a plain '\n', so the '\r' of the
    // file is not in it.
    EXPECT_EQ(tape.text(1, 2), "cde\nf\n");
    tape.clear();
    EXPECT_EQ(tape.lineCount(), 0u);
    EXPECT_EQ(tape.documentCount(), 0u);
}

// A tape of a few megabytes, past several blocks, in parts as the follower
// hands them, with where each line starts.
struct LongTape {
    std::string all;
    std::vector<std::string> parts;
    // starts[i] is the offset in all of the first byte of line i.
    std::vector<std::uint64_t> starts;

    LongTape()
    {
        for (int part = 0; part < 4; ++part) {
            std::string text;
            for (int i = 0; i < 30'000; ++i) {
                // all does not hold the current part yet, so what text has so far is added to get
                // the offset in the whole.
                starts.push_back(all.size() + text.size());
                // 0 to 47 dots make the lines unequal in length, so no fixed width can give the
                // right offset, and the running number makes each line unlike the others.
                text += "linha " + std::to_string(part * 30'000 + i) + std::string(i % 48, '.') + "\n";
            }
            all += text;
            parts.push_back(std::move(text));
        }
    }
    std::uint64_t end(std::size_t line) const
    {
        // The next line's start or, for the last line, the size of the whole: in both cases just
        // past the line's '\n'.
        return line + 1 < starts.size() ? starts[line + 1] : all.size();
    }
    std::string_view line(std::size_t i) const
    {
        // The - 1 leaves out the '\n'. The view points into all, so it is good only while the
        // LongTape lives.
        return std::string_view(all).substr(starts[i], end(i) - starts[i] - 1);
    }
    void appendTo(impressora::Tape &tape) const
    {
        // Each part ends with a line end, so no line is split between two appends.
        for (const std::string &part : parts)
            tape.append(part);
    }
};

// A piece handed without its line end (a line longer than a part, cut)
// is a line of its own, among lines on both sides of the starts kept.
TEST(Tape, LinesHandedWithoutTheirEndStayLinesOfTheirOwn)
{
    std::vector<std::string> pieces;
    // i % 37 == 5 holds for 5, 42 and 79: three pieces without a '\n', each with whole lines
    // before and after it.
    for (int i = 0; i < 100; ++i)
        pieces.push_back(i % 37 == 5 ? "cut" + std::to_string(i) : "line " + std::to_string(i) + "\n");
    impressora::Tape tape;
    std::vector<std::uint64_t> starts;
    std::uint64_t size = 0;
    for (const std::string &piece : pieces) {
        starts.push_back(size);
        size += piece.size();
        tape.append(piece);
    }
    ASSERT_EQ(tape.lineCount(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        std::string_view shown = pieces[i];
        if (shown.ends_with('\n'))
            shown.remove_suffix(1);
        EXPECT_EQ(tape.line(i), shown);
        EXPECT_EQ(tape.offsetOfLine(i), starts[i]);
        EXPECT_EQ(tape.lineAtOffset(starts[i]), i);
        // For a cut piece this is its last character, for the others their '\n'; both belong to
        // line i.
        EXPECT_EQ(tape.lineAtOffset(starts[i] + pieces[i].size() - 1), i) << "its last byte";
    }
}

TEST(Tape, ALongTapeKeepsEachLineAndItsOffsetAcrossItsBlocks)
{
    const LongTape printed;
    impressora::Tape tape;
    // This tape is told no file, so each line has to come from what it keeps itself.
    printed.appendTo(tape);
    ASSERT_EQ(tape.lineCount(), printed.starts.size());
    for (std::size_t i = 0; i < printed.starts.size(); ++i) {
        EXPECT_EQ(tape.line(i), printed.line(i)) << i;
        EXPECT_EQ(tape.offsetOfLine(i), printed.starts[i]) << i;
        EXPECT_EQ(tape.lineAtOffset(printed.starts[i]), i) << i;
        EXPECT_EQ(tape.lineAtOffset(printed.end(i) - 1), i) << "its line end, line " << i;
    }
    EXPECT_EQ(tape.offsetOfLine(tape.lineCount()), printed.all.size());
    EXPECT_TRUE(sameText(tape.text(0, tape.lineCount()), printed.all));
}

// Told its file, the tape lets go of blocks and reads them again: in any
// order of reading, each line is the file's.
struct ReadingOrder {
    const char *name;
    // Gets the tape's line count and gives the line numbers to read, in turn; each must be below
    // count.
    std::function<std::vector<std::size_t>(std::size_t count)> lines;
};

// Without this googletest would show the parameter as raw bytes.
void PrintTo(const ReadingOrder &order, std::ostream *out) { *out << order.name; }

class TapeReadFromItsFile : public ::testing::TestWithParam<ReadingOrder> {};

TEST_P(TapeReadFromItsFile, ReadsEachLineAgainAsPrinted)
{
    Scratch scratch;
    const std::string path = scratch.path("tape.txt");
    const LongTape printed;
    Scratch::write(path, printed.all);
    impressora::Tape tape;
    // Comes before the first append, with the file already complete, so a block let go while
    // appending can be read back at once.
    tape.readLinesFrom(path);
    printed.appendTo(tape);
    ASSERT_EQ(tape.lineCount(), printed.starts.size());
    // The ASSERTs stop at the first wrong line, as one wrong block could fail thousands.
    for (const std::size_t i : GetParam().lines(tape.lineCount())) {
        ASSERT_EQ(tape.line(i), printed.line(i)) << "line " << i;
        ASSERT_EQ(tape.offsetOfLine(i), printed.starts[i]) << "line " << i;
    }
    EXPECT_TRUE(sameText(tape.text(0, tape.lineCount()), printed.all)) << "the whole tape as text";
    EXPECT_EQ(tape.text(tape.lineCount() - 3, 3),
              printed.all.substr(printed.starts[tape.lineCount() - 3]))
        << "its last lines, from the block still growing";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TapeReadFromItsFile,
    ::testing::Values(
        ReadingOrder{"forward",
                     [](std::size_t count) {
                         std::vector<std::size_t> lines(count);
                         for (std::size_t i = 0; i < count; ++i)
                             lines[i] = i;
                         return lines;
                     }},
        ReadingOrder{"backward",
                     [](std::size_t count) {
                         std::vector<std::size_t> lines(count);
                         for (std::size_t i = 0; i < count; ++i)
                             lines[i] = count - 1 - i;
                         return lines;
                     }},
        ReadingOrder{"from_both_ends",
                     [](std::size_t count) {
                         std::vector<std::size_t> lines;
                         // Pairs 0 with the last line, 1 with the one before it, and so on to the
                         // middle, so reads jump between far blocks. The 120,000 lines are an even
                         // number, so none is left out.
                         for (std::size_t i = 0; i < count / 2; ++i) {
                             lines.push_back(i);
                             lines.push_back(count - 1 - i);
                         }
                         return lines;
                     }},
        // Each line from another block than the one before, mostly.
        ReadingOrder{"scattered",
                     [](std::size_t count) {
                         std::vector<std::size_t> lines;
                         // With 120,000 lines this gives 0, 7,919, 15,838 and so on; k = 15
                         // reaches 118,785 and k = 16 wraps round to 6,704.
                         for (std::size_t k = 0; k < 3'000; ++k)
                             lines.push_back(k * 7'919 % count);
                         return lines;
                     }}),
    [](const auto &info) { return std::string(info.param.name); });

// The file cut or replaced under a tape reading it: until the follower
// starts the tape again, a line shows as printed or empty, never as other
// bytes; and the first block, let go long ago, shows empty.
struct FileChange {
    // Also becomes part of the test's name, where googletest takes only letters, digits and
    // underscores.
    const char *name;
    // What the file holds afterwards, from what it held; nullopt: removed.
    std::function<std::optional<std::string>(const std::string &printed)> after;
};

void PrintTo(const FileChange &change, std::ostream *out) { *out << change.name; }

class TapeFileChanged : public ::testing::TestWithParam<FileChange> {};

TEST_P(TapeFileChanged, ShowsEmptyLinesUntilTheTapeStartsAgain)
{
    Scratch scratch;
    const std::string path = scratch.path("tape.txt");
    const LongTape printed;
    Scratch::write(path, printed.all);
    impressora::Tape tape;
    tape.readLinesFrom(path);
    printed.appendTo(tape);

    // The file changes after the last append and the tape is not told, so it has to notice when it
    // reads a block back.
    const std::optional<std::string> now = GetParam().after(printed.all);
    if (now)
        Scratch::write(path, *now);
    else
        std::filesystem::remove(path);

    EXPECT_EQ(tape.line(0), "") << "the first line, its block no longer in the file";
    for (std::size_t i = 0; i < tape.lineCount(); ++i) {
        // Which blocks are still in memory is not fixed here, so a line may come out as printed or
        // empty; bytes from the changed file are the one wrong answer.
        const std::string_view line = tape.line(i);
        ASSERT_TRUE(line.empty() || line == printed.line(i))
            << "line " << i << " as printed or empty, not: " << line;
    }
    // With the file removed there is nothing to start the tape again from.
    if (!now)
        return;
    // What the follower does when it sees the file replaced.
    tape.clear();
    tape.append(*now);
    EXPECT_TRUE(sameText(tape.text(0, tape.lineCount()), *now)) << "the file as it is now, read again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TapeFileChanged,
    ::testing::Values(
        FileChange{"cut_short",
                   [](const std::string &printed) -> std::optional<std::string> {
                       // Keeps everything up to the first line end at or after byte 1,000: whole
                       // lines, but far less than the tape has read.
                       return printed.substr(0, printed.find('\n', 1'000) + 1);
                   }},
        FileChange{"written_again_as_long",
                   [](const std::string &printed) -> std::optional<std::string> {
                       // One byte goes in front and one before the last '\n' is dropped, so n
                       // bytes stay n: 1 + (n - 2) + 1. The size alone cannot show this change,
                       // while the text has moved by one byte.
                       return "x" + printed.substr(0, printed.size() - 2) + "\n";
                   }},
        FileChange{"written_again_longer",
                   [](const std::string &printed) -> std::optional<std::string> {
                       // The 11 bytes in front leave each old offset inside the file, but it now
                       // finds what stood 11 bytes earlier.
                       return "reimpresso\n" + printed;
                   }},
        FileChange{"removed",
                   [](const std::string &) -> std::optional<std::string> { return std::nullopt; }}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
