// The tape's pieces where the printer's rules say, also when a document was
// cut short, and its lines found by byte offset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paper.h"
#include "tape.h"

namespace {

using vprinter::centred;

const std::string kRule(vprinter::kColumns, '=');
const std::string kDash(vprinter::kColumns, '-');

std::string lines(const std::vector<std::string> &each)
{
    std::string text;
    for (const std::string &line : each)
        text += line + "\n";
    return text;
}

std::vector<std::string> titles(const viewer::Tape &tape)
{
    std::vector<std::string> titles;
    for (std::size_t d = 0; d < tape.documentCount(); ++d)
        titles.push_back(tape.document(d).title + " " +
                         std::to_string(tape.document(d).lineCount));
    return titles;
}

TEST(Tape, ACouponCutShortEndsWhereTheNextOneBegins)
{
    viewer::Tape tape;
    // A coupon opened, the printer restarted, a coupon in full.
    tape.append(lines({kRule, centred("IMPRESSORA FISCAL VIRTUAL"), kDash, "COO: 000007"}));
    tape.append(lines({kRule, centred("IMPRESSORA FISCAL VIRTUAL"), kDash, "COO: 000008",
                       centred("CUPOM FISCAL CANCELADO"), kRule}));
    EXPECT_EQ(titles(tape), (std::vector<std::string>{"Cupom fiscal COO 000007 4",
                                                      "Cupom fiscal COO 000008 (cancelado) 6"}));
}

TEST(Tape, WhatPrintsBetweenDocumentsMakesPiecesByKind)
{
    viewer::Tape tape;
    tape.append(lines({kRule, centred("REDUCAO Z"), kRule, centred("DIA FECHADO"), "", "", "",
                       kRule, centred("LEITURA X"), "COO: 000009", kRule}));
    EXPECT_EQ(titles(tape), (std::vector<std::string>{"Redução Z 3", "Dia fechado 1",
                                                      "Avanço de linhas 3",
                                                      "Leitura X COO 000009 4"}));
}

TEST(Tape, LinesAndOffsetsAsInTheFile)
{
    viewer::Tape tape;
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
    EXPECT_EQ(tape.lineAtOffset(10), 3u) << "past the end";
    EXPECT_EQ(tape.text(1, 2), "cde\nf\n");
    tape.clear();
    EXPECT_EQ(tape.lineCount(), 0u);
    EXPECT_EQ(tape.documentCount(), 0u);
}

TEST(Tape, ALongTapeKeepsEachLineAndItsOffsetAcrossItsBlocks)
{
    viewer::Tape tape;
    std::string all;
    std::vector<std::uint64_t> starts;
    // Past a few megabytes, in parts as the follower hands them.
    for (int part = 0; part < 4; ++part) {
        std::string text;
        for (int i = 0; i < 30'000; ++i) {
            starts.push_back(all.size() + text.size());
            text += "linha " + std::to_string(part * 30'000 + i) + std::string(i % 48, '.') + "\n";
        }
        all += text;
        tape.append(text);
    }
    ASSERT_EQ(tape.lineCount(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::uint64_t end = i + 1 < starts.size() ? starts[i + 1] : all.size();
        EXPECT_EQ(tape.line(i), std::string_view(all).substr(starts[i], end - starts[i] - 1)) << i;
        EXPECT_EQ(tape.offsetOfLine(i), starts[i]) << i;
        EXPECT_EQ(tape.lineAtOffset(starts[i]), i) << i;
        EXPECT_EQ(tape.lineAtOffset(end - 1), i) << "its line end, line " << i;
    }
    EXPECT_EQ(tape.offsetOfLine(tape.lineCount()), all.size());
    EXPECT_EQ(tape.text(0, tape.lineCount()), all);
}

}  // namespace
