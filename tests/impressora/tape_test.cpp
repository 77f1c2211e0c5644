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

}  // namespace
