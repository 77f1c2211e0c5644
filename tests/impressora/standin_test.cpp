// The window's core over what the stand-in driver really writes: the panel's
// whole sale through the Dllmarv3 face, its tape in documents, its memory
// in rows, and each printed line linked to the call that printed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dllmarv3.h"
#include "driverenv.h"
#include "marv3global.h"
#include "paper.h"
#include "paths.h"
#include "faces.h"
#include "session.h"

namespace {

using impressora::Session;

// Calls the driver's functions in this process, lets them write their files, then reads those
// files through a Session and compares it with the files themselves. Each test makes its own
// Session on folder() and calls refresh() after the driver calls whose effect it wants to see. The
// fixture names the state and control files by environment variables before any driver call, and
// resets the driver before and after each test, so that no open coupon or total passes from one to
// the next.
const std::string kDescription = "ACCELERATOR/AMAR/8,5/UNIS" + std::string(37, '.');
constexpr const char *kItemCode = "0000000000086";

// googletest makes a new fixture object for each test, so each has its own DriverFiles; the driver
// itself is shared by the whole process.
class StandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        marv3::resetForTests();
        // Set before the first driver call of any test body, so the driver works on this fixture's
        // files from the start.
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_STATE", files.statePath().c_str());
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_CONTROL", files.controlPath().c_str());
    }
    void TearDown() override { marv3::resetForTests(); }

    // The panel's whole sale, and the reports after it.
    static void wholeSale()
    {
        // ASSERT_EQ can only be used in a function returning void, so a refused call is reported
        // as a failure here and not by a return value.
        ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
        ASSERT_EQ(CargaAliquota("01", "1200"), DLLMARV3_ACCEPTED);
        ASSERT_EQ(FormaPagamento("01", "CHEQUE"), DLLMARV3_ACCEPTED);
        ASSERT_EQ(VendaItem(kItemCode, kDescription.c_str(), "0001000", "10", "00", "UN", "1"),
                  DLLMARV3_ACCEPTED);
        ASSERT_EQ(Pagamento("01", "Dinheiro", "0980", "1"), DLLMARV3_ACCEPTED);
        ASSERT_EQ(FechaCupom("OPERADOR"), DLLMARV3_ACCEPTED);
        ASSERT_EQ(AvancaLinhas("03"), DLLMARV3_ACCEPTED);
        char buffer[26];
        // 25 spaces and a terminator fill the 26 bytes, so the buffer is a proper string of full
        // width before LeRegistrador writes into it. What it answers goes unchanged to
        // EmiteVinculado, so these two calls belong together.
        std::memset(buffer, ' ', 25);
        buffer[25] = '\0';
        ASSERT_EQ(LeRegistrador("18", buffer), DLLMARV3_ACCEPTED);
        ASSERT_EQ(EmiteVinculado(buffer, "01"), DLLMARV3_ACCEPTED);
        // With "0" the Leitura X is printed, with "1" the Redução Z and the closed day after it.
        // The first test expects the documents in this order.
        ASSERT_EQ(Relatorio_XZ("0"), DLLMARV3_ACCEPTED);
        ASSERT_EQ(Relatorio_XZ("1"), DLLMARV3_ACCEPTED);
    }

    // filesInFolder() gets only this folder, so the Session finds the driver's files by where they
    // lie.
    std::string folder() const { return fiscal::os::folderOf(files.tapePath()); }

    vprinter::test::DriverFiles files;
};

// The same line of kColumns '=' opens and closes a document, so this serves for both ends.
bool isClosingRule(std::string_view line)
{
    return line == std::string(vprinter::kColumns, '=');
}

TEST_F(StandIn, TheTapeComesInDocumentsInPrintOrder)
{
    // The whole sale is printed before the view exists, so one refresh() has to take in the
    // complete tape.
    wholeSale();
    Session view(impressora::filesInFolder(folder()));
    view.refresh();
    const impressora::Tape &tape = view.tape();
    // The lines read directly from the file, as a measure independent of how the Session split
    // them.
    const auto lines = files.tape();
    ASSERT_EQ(tape.lineCount(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(tape.line(i), lines[i]) << "line " << i;

    std::vector<std::string> kinds;
    // The first line no document has covered yet. Each document must begin here, and after the
    // loop it must equal lineCount(): together these rule out gaps, overlaps and lines left over.
    std::size_t next = 0;
    for (std::size_t d = 0; d < tape.documentCount(); ++d) {
        const impressora::Document &document = tape.document(d);
        EXPECT_EQ(document.firstLine, next) << document.title << ": the pieces leave no gap";
        next = document.firstLine + document.lineCount;
        // Both ends must lead back to d. A document without lines would fail here, as next - 1
        // would then lie before its start.
        EXPECT_EQ(tape.documentOfLine(document.firstLine), d);
        EXPECT_EQ(tape.documentOfLine(next - 1), d);
        // The title names the COO the document printed, where it prints one.
        std::string kind = document.title;
        for (std::size_t i = document.firstLine; i < next; ++i)
            if (tape.line(i).starts_with("COO: ")) {
                // substr(5) drops "COO: ", so a line "COO: 000001" wants a title ending in " COO
                // 000001". That ending is then cut off, leaving the bare kind to compare.
                const std::string coo = " COO " + std::string(tape.line(i).substr(5));
                EXPECT_TRUE(kind.ends_with(coo)) << kind << " printed " << tape.line(i);
                kind = kind.substr(0, kind.size() - coo.size());
            }
        kinds.push_back(kind);
    }
    EXPECT_EQ(next, tape.lineCount()) << "every line is in a piece";
    // CargaAliquota and FormaPagamento are called in the sale too but make no piece of their own.
    const std::vector<std::string> expected = {"Cupom fiscal",       "Avanço de linhas",
                                               "Comprovante vinculado", "Leitura X",
                                               "Redução Z",          "Dia fechado"};
    EXPECT_EQ(kinds, expected);
    // A document is framed by the printer's rules of '='.
    for (std::size_t d = 0; d < tape.documentCount(); ++d) {
        const impressora::Document &document = tape.document(d);
        // Line feeds and the closed-day note are pieces without a frame, so the check of the rules
        // passes over them.
        if (document.title.starts_with("Avanço") || document.title.starts_with("Dia"))
            continue;
        EXPECT_TRUE(isClosingRule(tape.line(document.firstLine))) << document.title;
        EXPECT_TRUE(isClosingRule(tape.line(document.firstLine + document.lineCount - 1)))
            << document.title;
    }
    // A document's text is its lines as printed.
    const impressora::Document &coupon = tape.document(0);
    std::string couponText;
    for (std::size_t i = 0; i < coupon.lineCount; ++i)
        couponText += lines[i] + "\n";
    EXPECT_EQ(tape.text(coupon.firstLine, coupon.lineCount), couponText);
}

// Goes both ways for each call: linesOfCall() from the call to its range of lines, callOfLine()
// from each of those lines back to the same call.
TEST_F(StandIn, EachPrintedLineLeadsToItsCallAndBack)
{
    wholeSale();
    Session view(impressora::filesInFolder(folder()));
    view.refresh();
    const impressora::Calls &calls = view.calls();
    ASSERT_EQ(calls.count(), files.journal().size()) << "one row a journal line";
    const std::string tapeText = vprinter::test::DriverFiles::text(files.tapePath());

    std::optional<std::size_t> sale;
    for (std::size_t i = 0; i < calls.count(); ++i) {
        const impressora::CallRow row = calls.row(i, 0);
        const auto [first, count] = view.linesOfCall(i);
        if (!row.printed) {
            // Without a noted range the call must own no lines, and first then says nothing, so
            // the rest is skipped.
            EXPECT_EQ(count, 0u) << row.function;
            continue;
        }
        // The noted bytes are exactly the call's whole lines.
        ASSERT_GT(count, 0u) << row.function;
        // printed holds byte offsets, the end not included, so the end must be where the line
        // after the last one starts. When the call printed the tape's last lines, that is
        // offsetOfLine(lineCount()), the size of the tape.
        EXPECT_EQ(view.tape().offsetOfLine(first), row.printed->first) << row.function;
        EXPECT_EQ(view.tape().offsetOfLine(first + count), row.printed->second) << row.function;
        for (std::size_t line = first; line < first + count; ++line)
            EXPECT_EQ(view.callOfLine(line), i) << row.function << " line " << line;
        if (row.function == "VendaItem")
            sale = i;
    }
    ASSERT_TRUE(sale) << "the sale printed";
    const auto [first, count] = view.linesOfCall(*sale);
    std::vector<std::string> printed;
    for (std::size_t line = first; line < first + count; ++line)
        printed.emplace_back(view.tape().line(line));
    // The item line cuts the 62-character description to its first 26: the 25 of the name and one
    // dot. With "001 ", the 13 digits and a space that makes 44 characters; what follows them is
    // left open.
    const std::string itemLine = "001 " + std::string(kItemCode) + " " + kDescription.substr(0, 26);
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                            [&](const std::string &line) { return line.starts_with(itemLine); }))
        << "the item line is among the lines the sale printed";
    // As the journal writes it, for every reader of journals.
    const auto journal = files.journal();
    const auto printedNote = "tape " + std::to_string(calls.row(*sale, 0).printed->first) + "-" +
                             std::to_string(calls.row(*sale, 0).printed->second);
    // journalLine counts from 1 and the vector from 0, hence the - 1.
    EXPECT_NE(journal[calls.row(*sale, 0).journalLine - 1].find("[" + printedNote + "]"),
              std::string::npos)
        << journal[calls.row(*sale, 0).journalLine - 1];
}

// The first row with this label, or null. The pointer leads into rows the view holds, so look it
// up again after each refresh() and do not keep it across one.
const impressora::MemoryRow *rowNamed(const Session &view, const std::string &label)
{
    for (const impressora::MemoryRow &row : view.memory().rows())
        if (row.label == label)
            return &row;
    return nullptr;
}

// A row's changed flag tells what moved since the refresh before, so the places of the refresh()
// calls decide what each check means.
TEST_F(StandIn, TheMemoryFollowsEachCommand)
{
    Session view(impressora::filesInFolder(folder()));
    view.refresh();
    EXPECT_TRUE(view.memory().rows().empty()) << "no state file before the first command";
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(CargaAliquota("01", "1200"), DLLMARV3_ACCEPTED);
    EXPECT_TRUE(view.refresh().memory);
    // An ASSERT, because the next line follows the pointer and would crash on null.
    ASSERT_NE(rowNamed(view, "Alíquota T01"), nullptr);
    EXPECT_EQ(rowNamed(view, "Alíquota T01")->value, "12,00%");
    ASSERT_EQ(FormaPagamento("01", "CHEQUE"), DLLMARV3_ACCEPTED);
    // Takes in the new payment form now, so that the refresh after the sale marks only what the
    // sale itself changed.
    view.refresh();
    ASSERT_EQ(VendaItem(kItemCode, kDescription.c_str(), "0001000", "10", "00", "UN", "1"),
              DLLMARV3_ACCEPTED);
    EXPECT_TRUE(view.refresh().memory);
    ASSERT_NE(rowNamed(view, "Item 1"), nullptr);
    EXPECT_TRUE(rowNamed(view, "Item 1")->changed);
    EXPECT_EQ(rowNamed(view, "Item 1")->value, std::string(kItemCode) + ", R$ 1,00");
    EXPECT_TRUE(rowNamed(view, "Documento aberto")->changed);
    EXPECT_FALSE(rowNamed(view, "Alíquota T01")->changed) << "the sale left the rate alone";
    ASSERT_EQ(Pagamento("01", "Dinheiro", "0980", "1"), DLLMARV3_ACCEPTED);
    ASSERT_EQ(FechaCupom("OPERADOR"), DLLMARV3_ACCEPTED);
    // Payment and closing are taken in together, as one change since the sale.
    EXPECT_TRUE(view.refresh().memory);
    EXPECT_EQ(rowNamed(view, "COO")->value, "000001");
    EXPECT_EQ(rowNamed(view, "Cupons fiscais")->value, "1");
    EXPECT_TRUE(rowNamed(view, "Cupons fiscais")->changed);
    EXPECT_EQ(rowNamed(view, "Grande total")->value, "R$ 1,00");
    EXPECT_EQ(rowNamed(view, "Documento aberto")->value, "nenhum");
    EXPECT_EQ(rowNamed(view, "Item 1"), nullptr) << "the coupon closed";
    EXPECT_FALSE(view.refresh().memory) << "nothing moved since";
}

TEST_F(StandIn, ASwitchWrittenByTheWindowReachesTheNextCall)
{
    Session view(impressora::filesInFolder(folder()));
    view.refresh();
    // The driver is already running when the switch is written, so the sale has to find it at the
    // call itself and not at start-up.
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    impressora::Conditions out;
    out.paperOut = true;
    ASSERT_EQ(view.setConditions(out), "");
    const std::int32_t refused =
        VendaItem(kItemCode, kDescription.c_str(), "0001000", "10", "00", "UN", "1");
    EXPECT_NE(refused, DLLMARV3_ACCEPTED);
    view.refresh();
    // The refused sale was the last call, so its row is the last one.
    const impressora::CallRow row = view.calls().row(view.calls().count() - 1, 0);
    EXPECT_EQ(row.function, "VendaItem");
    EXPECT_TRUE(row.failed);
    EXPECT_NE(row.notes.find("paper-out"), std::string::npos) << row.notes;
    // The words shown must be those for the very code the caller got back, whatever that code is.
    EXPECT_EQ(row.answer, fiscal::faces::dllmarv3Face().decode("VendaItem", refused));
    // Default Conditions put the paper back; the same sale then goes through, so the refusal left
    // nothing that blocks it.
    ASSERT_EQ(view.setConditions({}), "");
    EXPECT_EQ(VendaItem(kItemCode, kDescription.c_str(), "0001000", "10", "00", "UN", "1"),
              DLLMARV3_ACCEPTED);
}

}  // namespace
