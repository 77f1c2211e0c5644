// The fiscal memory pane from the state file's text: its rows, the marks of
// what moved, and a broken file told in the parser's own words.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "memoryfile.h"
#include "memoryview.h"

namespace {

using impressora::MemoryView;

// Each call builds the same memory, because the day and hour given to freshMemory are fixed. A
// test can therefore call it again to get an expected value, as the serial number check does.
vprinter::FiscalMemory sample()
{
    vprinter::FiscalMemory memory = vprinter::freshMemory(
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + std::chrono::hours{9});
    memory.coo = 12;
    memory.coupons = 10;
    // Money is kept in cents, so 123456 shows as R$ 1.234,56. The tax rate below is in hundredths
    // of a percent, so 1200 shows as 12,00%.
    memory.grandTotal = 123456;
    memory.reductions = 41;
    memory.reductionLimit = 3000;
    memory.taxRates[1] = 1200;
    // O is not a hexadecimal digit, so the escape ends at C3 and the O stays a letter of its own.
    memory.forms[3] = "CART\xC3O";  // Windows-1252, as the driver keeps it
    memory.dayOpen = std::chrono::sys_days{std::chrono::year{2026} / 12 / 16};
    return memory;
}

// Rows found by label, so the tests do not depend on their order. Where a label comes twice the
// first row is kept, and a label that is missing gives an empty row through operator[], which
// fails the comparison instead of throwing.
std::map<std::string, impressora::MemoryRow> byLabel(const MemoryView &view)
{
    std::map<std::string, impressora::MemoryRow> rows;
    for (const impressora::MemoryRow &row : view.rows())
        rows.emplace(row.label, row);
    return rows;
}

TEST(MemoryView, RowsInPortugueseWithMoneyAndTexts)
{
    MemoryView view;
    view.update(vprinter::formatMemory(sample()), false);
    EXPECT_EQ(view.problem(), "");
    auto rows = byLabel(view);
    EXPECT_EQ(rows["COO"].value, "000012");
    EXPECT_EQ(rows["Cupons fiscais"].value, "10");
    EXPECT_EQ(rows["Reduções Z"].value, "41 de 3000") << "used of what the memory holds";
    EXPECT_EQ(rows["Grande total"].value, "R$ 1.234,56");
    EXPECT_EQ(rows["Dia fiscal"].value, "aberto desde 16/12/2026");
    EXPECT_EQ(rows["Alíquota T01"].value, "12,00%");
    EXPECT_EQ(rows["Alíquota T01"].depth, 1);
    EXPECT_EQ(rows["Forma 03"].value, "CARTÃO") << "Windows-1252 shown as UTF-8";
    EXPECT_EQ(rows["Número de série"].value, sample().serial);
    for (const impressora::MemoryRow &row : view.rows())
        EXPECT_FALSE(row.changed) << row.label << ": a first read marks nothing";
}

TEST(MemoryView, MarksWhatTheChangeMovedOnly)
{
    MemoryView view;
    vprinter::FiscalMemory memory = sample();
    view.update(vprinter::formatMemory(memory), false);
    memory.coo += 1;
    memory.grandTotal += 100;
    view.update(vprinter::formatMemory(memory), false);
    for (const impressora::MemoryRow &row : view.rows()) {
        const bool moved = row.label == "COO" || row.label == "Grande total";
        EXPECT_EQ(row.changed, moved) << row.label;
    }
    // Marks are relative to the read just before, not to the first one, so reading the same text
    // again has to clear them.
    view.update(vprinter::formatMemory(memory), false);
    for (const impressora::MemoryRow &row : view.rows())
        EXPECT_FALSE(row.changed) << row.label << ": the same file again";
}

TEST(MemoryView, ABrokenFileKeepsTheRowsAndSaysWhy)
{
    MemoryView view;
    const std::string good = vprinter::formatMemory(sample());
    view.update(good, false);
    // A copy, not a reference, so the next update cannot change what the rows are compared with.
    const auto before = view.rows();
    const std::string broken = good.substr(0, good.size() / 2);  // cut short
    std::string words;
    // The half text must really be refused for the test to mean anything. This call also fills in
    // the words expected from the view.
    ASSERT_FALSE(vprinter::parseMemory(broken, words));
    view.update(broken, false);
    EXPECT_EQ(view.problem(), words) << "the parser's own words";
    ASSERT_EQ(view.rows().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(view.rows()[i].value, before[i].value) << before[i].label;
    view.update(good, false);
    EXPECT_EQ(view.problem(), "") << "mended";
}

}  // namespace
