// Scheduled control lines through both faces: the journal's notes of the
// line that changed a call, a chance line's repeatable journal, and the
// power cut in the middle of each kind of open document, then back on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "dllmarv3.h"
#include "dllq7.h"
#include "driverenv.h"
#include "marv3global.h"
#include "memoryfile.h"
#include "printer.h"
#include "q7global.h"

namespace {

using vprinter::DocState;
using vprinter::FiscalMemory;
using vprinter::test::DriverFiles;

// Sells for 1,00, the sum payPart and payRest pay as 0,40 and 0,60. It also works with no coupon
// open, as the first test below does, so a sale can be the first command of a coupon.
int32_t sell() { return VendaItem("0000000000086", "ITEM", "0001000", "10", "00", "UN", "1"); }
int32_t payPart() { return Pagamento("01", "Cartao", "0040", "1"); }
int32_t payRest() { return Pagamento("01", "Cartao", "0060", "1"); }

// Runs one command of the DLLQ7 face: the parameters left from the last command are cleared first,
// as they would otherwise go into this one too, then each is added with its type code. The answer
// is that of the command; those of the parameter calls are not looked at.
int32_t q7(const char *command, std::initializer_list<std::tuple<const char *, const char *, int>> params)
{
    DLLQ7_LimpaParams(0);
    for (const auto &[name, value, type] : params)
        DLLQ7_AdicionaParam(0, name, value, type);
    return DLLQ7_ExecutaComando(0, command);
}
int32_t q7Open() { return q7("AbreCupomFiscal", {}); }
// One item at 0,05, paid below as 0,02 and 0,03 or in one payment. The name is long so that the
// sale prints more than one line, which gives a cut in mid-command something to divide.
int32_t q7Sell()
{
    return q7("VendeItem", {{"CodAliquota", "00", 4}, {"CodProduto", "001", 7},
                            {"NomeProduto", "Produto com nome longo para ocupar duas linhas", 7},
                            {"PrecoUnitario", "0,05", 6}, {"Quantidade", "01", 6}});
}
int32_t q7Pay(const char *amount)
{
    return q7("PagaCupom", {{"CodMeioPagamento", "01", 4}, {"NomeMeioPagamento", "CARTAO", 7},
                            {"Valor", amount, 6}});
}
// Closes whichever document is open: the rows below use it for a paid coupon and for a linked
// receipt alike.
int32_t q7Close() { return q7("EncerraDocumento", {{"Operador", "Ana", 7}}); }
int32_t q7CardReceipt() { return q7("AbreCreditoDebito", {}); }
int32_t q7Text() { return q7("ImprimeTexto", {{"TextoLivre", "Via do cliente", 7}}); }

// Reads the memory from the state file, not from the library, so the checks see what would outlive
// the process. A file that does not parse fails the test without ending it, and the caller goes on
// with an empty memory.
FiscalMemory stored(const std::string &path)
{
    std::string problem;
    auto memory = vprinter::parseMemory(DriverFiles::text(path), problem);
    EXPECT_TRUE(memory) << problem;
    return memory.value_or(FiscalMemory{});
}

// Gives each test its own control, state and journal files and a fixed clock, with both libraries
// starting from nothing.
class Scheduled : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The paths are set before restart(), so the libraries begin again with this test's files
        // and not with those of the test before.
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_CONTROL", files.controlPath().c_str());
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_STATE", files.statePath().c_str());
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_CLOCK", "2026-03-02T10:00:00");
        restart();
    }
    // Runs while `files` still exists, as the fixture's members are destroyed after TearDown; the
    // libraries are reset before their files go.
    void TearDown() override { restart(); }
    // Resets what both libraries hold within the process and leaves the files alone, which is how
    // a test plays a program that ends and starts again.
    static void restart()
    {
        marv3::resetForTests();
        dllq7::resetForTests();
    }
    // Replaces the whole control file, so line numbers in the journal's notes count from the start
    // of `text`, and an empty text takes each condition away.
    void control(const std::string &text) { DriverFiles::write(files.controlPath(), text); }
    std::string lastCall() const
    {
        // With no journal yet this gives an empty string, so a check on it fails with a message
        // where back() on an empty vector would be undefined.
        const auto journal = files.journal();
        return journal.empty() ? std::string() : journal.back();
    }
    DriverFiles files;
};

TEST_F(Scheduled, TheJournalNamesTheLineThatChangedACall)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    control("# the third sale\npaper-out at VendaItem#3\n");
    ASSERT_EQ(sell(), DLLMARV3_ACCEPTED);
    ASSERT_EQ(sell(), DLLMARV3_ACCEPTED);
    EXPECT_EQ(sell(), DLLMARV3_E_PAPER);
    EXPECT_TRUE(lastCall().ends_with(" = 87 [paper-out (line 2)]")) << lastCall();
    control("cover-open only EstadoImpressora\nslow 1 after 0 calls\n");
    EXPECT_EQ(EstadoImpressora(), DLLMARV3_E_OFFLINE);
    EXPECT_TRUE(lastCall().ends_with(" [slow 1 (line 2); cover-open (line 1)]")) << lastCall();
    // The first call meets the offline line alone and uses it up; the second goes through, as
    // starting the driver is not refused for want of paper; opening a coupon then is.
    control("offline for 1 calls\npaper-out\n");
    EXPECT_EQ(DLLQ7_IniciaDriver("COM1"), DLLQ7_E_OFFLINE);
    EXPECT_TRUE(lastCall().ends_with(" [offline (line 1)]")) << lastCall();
    EXPECT_GE(DLLQ7_IniciaDriver("COM1"), 0) << "spent after one call";
    EXPECT_EQ(q7Open(), DLLQ7_E_PAPER_OUT);
    EXPECT_TRUE(lastCall().ends_with(" [paper-out]")) << "a line without a schedule, as ever: "
                                                      << lastCall();
}

TEST_F(Scheduled, AnUnreadableLineIsNotedOnTheNextCallsLineOnce)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    control("paper-out at VendaItem\npaper-low\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LeSensor("2"), DLLMARV3_E_PAPER) << "the other line works";
    EXPECT_NE(lastCall().find("[control line 1 cannot be read: "), std::string::npos) << lastCall();
    EXPECT_EQ(LeSensor("2"), DLLMARV3_E_PAPER);
    EXPECT_EQ(lastCall().find("cannot be read"), std::string::npos) << "once: " << lastCall();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The message goes to standard error once as well: one newline after two calls.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    const auto status = vprinter::parseControlStatus(
        DriverFiles::text(vprinter::controlStatusPath(files.controlPath())));
    // The status has one entry for each control line, in file order. The size is asserted, as the
    // two checks below index into it.
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0].state, vprinter::LineState::Unreadable);
    EXPECT_EQ(status[1].state, vprinter::LineState::Active);
}

TEST_F(Scheduled, ASpentLineStaysSpentWhenTheProgramStartsAgain)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    control("paper-out at LeSensor#1 for 1 calls\npaper-low at LeSensor#2\n");
    EXPECT_EQ(LeSensor("2"), DLLMARV3_E_PAPER);
    EXPECT_TRUE(lastCall().ends_with(" [paper-out (line 1)]")) << lastCall();
    restart();  // the program run anew, on the same control file
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    EXPECT_EQ(LeSensor("2"), DLLMARV3_ACCEPTED) << "spent before the restart";
    EXPECT_EQ(LeSensor("2"), DLLMARV3_E_PAPER) << "the waiting line counted afresh: LeSensor#2";
    EXPECT_TRUE(lastCall().ends_with(" [paper-low (line 2)]")) << lastCall();
}

// One run of a fixed day's calls against `controlText`; its journal
// without the times.
std::vector<std::string> runOnce(const std::string &controlText)
{
    // New files for each run, so no spent line, counter or journal entry of one run reaches the
    // next. The environment is set here because the test that calls this has no fixture.
    DriverFiles files;
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_CONTROL", files.controlPath().c_str());
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_STATE", files.statePath().c_str());
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_CLOCK", "2026-03-02T10:00:00");
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_JOURNAL_TIMES", "1");
    DriverFiles::write(files.controlPath(), controlText);
    marv3::resetForTests();
    InicializaDLL("COM1");
    FormaPagamento("01", "DINHEIRO");
    // Fifteen coupons of three sales make 45 sales, the upper bound used in the test below. No
    // answer is checked: the control lines refuse some calls, and the journal is what is compared.
    // CancelaVenda ends each round so that a coupon whose closing was refused need not stay open.
    for (int coupon = 0; coupon < 15; ++coupon) {
        for (int item = 0; item < 3; ++item)
            sell();
        LeSensor("2");
        Pagamento("01", "Dinheiro", "0300", "0");
        FechaCupom("Ana");
        CancelaVenda("");
    }
    marv3::resetForTests();
    static const std::regex times("; us \\d+-\\d+\\]$| \\[us \\d+-\\d+\\]$");
    std::vector<std::string> journal;
    for (const std::string &line : files.journal())
        journal.push_back(std::regex_replace(line, times, "]"));
    return journal;
}

// The seeds are fixed, so the counts checked here come out the same on each run of the test and do
// not depend on luck.
TEST(ChanceLines, TwoRunsOfTheSameCallsGiveTheSameJournal)
{
    const std::string text = "paper-out chance 25% seed 11 only VendaItem\n"
                             "offline chance 10% seed 4\n";
    const auto first = runOnce(text);
    const auto second = runOnce(text);
    EXPECT_EQ(first, second);
    const auto changed = std::count_if(first.begin(), first.end(), [](const std::string &line) {
        return line.find("paper-out (line 1)") != std::string::npos;
    });
    EXPECT_GT(changed, 0) << "some sales met the condition";
    EXPECT_LT(changed, 45) << "and some did not";
    EXPECT_NE(runOnce("paper-out chance 25% seed 12 only VendaItem\noffline chance 10% seed 4\n"),
              first)
        << "another seed, other draws";
}

// The power cut in the middle of a command, with each document that can be
// open left open, then the power back.
struct PowerRow {
    // Becomes the end of the test's name, so it must be unique among the rows and made of letters,
    // digits and underscores, as GoogleTest demands.
    const char *name;
    bool q7;
    DocState open;                  // the document left open
    // A linked receipt on the Dllmarv3 face is the exception: it needs the state file's path, so
    // the test calls marv3LinkedOpen instead and the row holds nothing().
    std::function<void()> setUp;    // leaves it open
    // Must name the function that `cut` calls, or the power would not go off. The DLLQ7 rows write
    // it with and without the "DLLQ7_" prefix, and both are expected to match.
    const char *cutFunction;        // the control line's function
    // Called twice unless the row cancels: once with the power going off, once after it is back.
    std::function<int32_t()> cut;   // the command the power goes off in
    bool cancelAfter;               // after the power: cancel, else do the command again
    std::function<void()> finish;   // then on to no document
};

// These helpers build on one another, each leaving the document one step further. A failed ASSERT
// leaves just the helper it stands in, and the callers carry on, so the test looks at
// HasFatalFailure() after the set-up.
void marv3Coupon() { ASSERT_EQ(ImprimeCabecalho(), DLLMARV3_ACCEPTED); }
void marv3Item()
{
    marv3Coupon();
    ASSERT_EQ(sell(), DLLMARV3_ACCEPTED);
}
// 0,40 of 1,00 is paid, which leaves the document in Paying; the 0,60 of marv3Paid completes it.
void marv3Paying()
{
    marv3Item();
    ASSERT_EQ(payPart(), DLLMARV3_ACCEPTED);
}
void marv3Paid()
{
    marv3Paying();
    ASSERT_EQ(payRest(), DLLMARV3_ACCEPTED);
}
// Dllmarv3 prints a linked receipt in one command: the one left open comes
// from a state file, as a printer with the other face left it.
void marv3LinkedOpen(const std::string &statePath)
{
    marv3Paid();
    ASSERT_EQ(FechaCupom("Ana"), DLLMARV3_ACCEPTED);
    FiscalMemory memory = stored(statePath);
    memory.document = DocState::LinkedReceiptOpen;
    ++memory.linkedReceipts;
    DriverFiles::write(statePath, vprinter::formatMemory(memory));
    // The edited file must be in place before the reset: the InicializaDLL that follows starts
    // from it, and the calls after that find the receipt open.
    marv3::resetForTests();
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
}

void q7Coupon() { ASSERT_EQ(q7Open(), DLLQ7_OK); }
void q7Item()
{
    q7Coupon();
    ASSERT_EQ(q7Sell(), DLLQ7_OK);
}
void q7Paying()
{
    q7Item();
    ASSERT_EQ(q7Pay("0,02"), DLLQ7_OK);
}
void q7Paid()
{
    q7Paying();
    ASSERT_EQ(q7Pay("0,03"), DLLQ7_OK);
}
// The card receipt follows a closed coupon, so the coupon is already counted when the power is
// cut.
void q7LinkedOpen()
{
    q7Paid();
    ASSERT_EQ(q7Close(), DLLQ7_OK);
    ASSERT_EQ(q7CardReceipt(), DLLQ7_OK);
}

void marv3Close() { EXPECT_EQ(FechaCupom("Ana"), DLLMARV3_ACCEPTED); }
// Pays 0,60, so 0,40 must have been paid before; a row that starts from a bare coupon does that
// part itself.
void marv3PayAndClose()
{
    EXPECT_EQ(payRest(), DLLMARV3_ACCEPTED);
    marv3Close();
}
void nothing() {}
void q7PayAndClose()
{
    EXPECT_EQ(q7Pay("0,05"), DLLQ7_OK);
    EXPECT_EQ(q7Close(), DLLQ7_OK);
}

class PowerCut : public Scheduled, public ::testing::WithParamInterface<PowerRow> {};

// Sets up the open document, cuts the power in the next command, checks that the state file did
// not move, then brings the power back and either cancels the coupon or repeats the command and
// finishes the document. The tape is measured before the cut, after it and after the repeat.
TEST_P(PowerCut, LeavesTheMemoryOfTheLastCompletedCommandAndARestartedPrinter)
{
    const PowerRow &row = GetParam();
    const int32_t noAnswer = row.q7 ? int32_t{DLLQ7_E_OFFLINE} : int32_t{DLLMARV3_E_OFFLINE};
    const int32_t ok = row.q7 ? int32_t{DLLQ7_OK} : int32_t{DLLMARV3_ACCEPTED};
    if (row.q7) {
        ASSERT_GE(DLLQ7_IniciaDriver("COM1"), 0);
    } else {
        ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
        // The payments name means of payment "01", which this face needs registered first; the
        // DLLQ7 face sends the name along with each payment.
        ASSERT_EQ(FormaPagamento("01", "CARTAO"), DLLMARV3_ACCEPTED);
    }
    if (row.open == DocState::LinkedReceiptOpen && !row.q7)
        marv3LinkedOpen(files.statePath());
    else
        row.setUp();
    ASSERT_FALSE(HasFatalFailure());
    const FiscalMemory before = stored(files.statePath());
    ASSERT_EQ(before.document, row.open);

    // Written after the set-up, as "#1" counts from here: in the Paying rows a Pagamento has
    // already been made, and the next one is still the first.
    control(std::string("power-off at ") + row.cutFunction + "#1\n");
    const auto tapeBefore = files.tape();
    const std::size_t bytesBefore = files.tapeBytes();
    EXPECT_EQ(row.cut(), noAnswer) << "a printer that went silent";
    const auto tapeCut = files.tape();
    const std::size_t printed = tapeCut.size() - tapeBefore.size();
    std::string notes = "power-off (line 1)";
    // The tape note comes before the power note and is there just when something was printed.
    if (printed > 0)
        notes = vprinter::test::tapeNote(bytesBefore, files.tapeBytes()) + "; " + notes;
    EXPECT_TRUE(lastCall().ends_with(" [" + notes + "]")) << lastCall();
    EXPECT_EQ(stored(files.statePath()), before) << "the memory of the last completed command";

    // Without power every command goes unanswered; what stays in the library still works.
    if (row.q7) {
        EXPECT_EQ(DLLQ7_IniciaDriver("COM1"), DLLQ7_E_OFFLINE);
        EXPECT_TRUE(lastCall().ends_with(" [no power]")) << lastCall();
        EXPECT_EQ(DLLQ7_LimpaParams(0), DLLQ7_OK);
    } else {
        EXPECT_EQ(EstadoImpressora(), DLLMARV3_E_OFFLINE);
        EXPECT_TRUE(lastCall().ends_with(" [no power]")) << lastCall();
    }
    EXPECT_EQ(files.tape().size(), tapeCut.size()) << "nothing printed without power";
    EXPECT_EQ(stored(files.statePath()), before);

    // An empty control file drops the power-off line, which has no end of its own.
    control("");  // power back
    // This branch calls CancelaVenda, a Dllmarv3 function, so cancelAfter belongs in rows of that
    // face.
    if (row.cancelAfter) {
        EXPECT_EQ(CancelaVenda(""), DLLMARV3_ACCEPTED) << "the coupon left open can be cancelled";
        const FiscalMemory after = stored(files.statePath());
        EXPECT_EQ(after.document, DocState::NoDocument);
        EXPECT_EQ(after.cancelledToday, before.cancelledToday + 1);
        EXPECT_EQ(after.restarts, before.restarts + 1) << "a restarted printer";
        EXPECT_GT(printed, 0u) << "the cut command printed part of its lines";
        return;
    }
    // Taken before the repeat, so that the range in the journal's note covers the repeated command
    // and not the half printed earlier.
    const std::size_t bytesAgain = files.tapeBytes();
    EXPECT_EQ(row.cut(), ok) << "the same command goes on where the memory was";
    const auto tapeAgain = files.tape();
    const std::size_t whole = tapeAgain.size() - tapeCut.size();
    EXPECT_GT(whole, 0u);
    EXPECT_EQ(printed, (whole + 1) / 2) << "the cut command printed the first half of its lines";
    for (std::size_t i = 0; i < printed && i < whole; ++i)
        EXPECT_EQ(tapeCut[tapeBefore.size() + i], tapeAgain[tapeCut.size() + i]) << "line " << i;
    EXPECT_TRUE(lastCall().ends_with(" [" + vprinter::test::tapeNote(bytesAgain, files.tapeBytes()) +
                                     "]"))
        << lastCall();
    const FiscalMemory after = stored(files.statePath());
    EXPECT_EQ(after.restarts, before.restarts + 1) << "a restarted printer";
    EXPECT_EQ(after.coo, before.coo) << "the same document";
    row.finish();
    const FiscalMemory done = stored(files.statePath());
    EXPECT_EQ(done.document, DocState::NoDocument);
    // The coupon before a linked receipt was counted before `before` was read, so closing the
    // receipt adds none.
    if (row.open != DocState::LinkedReceiptOpen) {
        EXPECT_EQ(done.coupons, before.coupons + 1) << "the coupon left open closed";
    }
    EXPECT_EQ(done.restarts, before.restarts + 1) << "one restart only";
}

const PowerRow kPowerRows[] = {
    {"marv3_coupon_open", false, DocState::CouponOpen, marv3Coupon, "VendaItem", sell, false, [] {
         // The repeated command sold the item, so the whole 1,00 is still due: 0,40 here, 0,60 in
         // marv3PayAndClose.
         EXPECT_EQ(payPart(), DLLMARV3_ACCEPTED);
         marv3PayAndClose();
     }},
    {"marv3_coupon_open_cancelled", false, DocState::CouponOpen, marv3Coupon, "VendaItem", sell,
     true, nothing},
    {"marv3_item_sold", false, DocState::ItemSold, marv3Item, "Pagamento", payPart, false,
     marv3PayAndClose},
    {"marv3_item_sold_cancelled", false, DocState::ItemSold, marv3Item, "Pagamento", payPart, true,
     nothing},
    {"marv3_paying", false, DocState::Paying, marv3Paying, "Pagamento", payRest, false, marv3Close},
    {"marv3_paying_cancelled", false, DocState::Paying, marv3Paying, "Pagamento", payRest, true,
     nothing},
    {"marv3_paid", false, DocState::Paid, marv3Paid, "FechaCupom", [] { return FechaCupom("Ana"); },
     false, nothing},
    {"marv3_paid_cancelled", false, DocState::Paid, marv3Paid, "FechaCupom",
     [] { return FechaCupom("Ana"); }, true, nothing},
    {"marv3_linked_receipt_open", false, DocState::LinkedReceiptOpen, nothing, "FinalizaRelatorio",
     [] { return FinalizaRelatorio(0); }, false, nothing},
    {"q7_coupon_open", true, DocState::CouponOpen, q7Coupon, "ExecutaComando", q7Sell, false,
     q7PayAndClose},
    {"q7_item_sold", true, DocState::ItemSold, q7Item, "DLLQ7_ExecutaComando",
     [] { return q7Pay("0,02"); }, false, [] {
         // The repeated command paid 0,02 of 0,05; this is the rest.
         EXPECT_EQ(q7Pay("0,03"), DLLQ7_OK);
         EXPECT_EQ(q7Close(), DLLQ7_OK);
     }},
    {"q7_paying", true, DocState::Paying, q7Paying, "ExecutaComando", [] { return q7Pay("0,03"); },
     false, [] { EXPECT_EQ(q7Close(), DLLQ7_OK); }},
    {"q7_paid", true, DocState::Paid, q7Paid, "ExecutaComando", q7Close, false, nothing},
    {"q7_linked_receipt_open", true, DocState::LinkedReceiptOpen, q7LinkedOpen, "ExecutaComando",
     q7Text, false, [] { EXPECT_EQ(q7Close(), DLLQ7_OK); }},
};

INSTANTIATE_TEST_SUITE_P(EachOpenDocument, PowerCut, ::testing::ValuesIn(kPowerRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Scheduled, PowerOffNowCutsTheNextCommandAndStaysOffForItsCalls)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(ImprimeCabecalho(), DLLMARV3_ACCEPTED);
    const FiscalMemory before = stored(files.statePath());
    // Without "at" the cut falls on the next command. The three calls are the two sales and
    // FinalizaDLL, which uses up a call though it answers OK; the InicializaDLL after it finds the
    // power back.
    control("power-off for 3 calls\n");
    EXPECT_EQ(sell(), DLLMARV3_E_OFFLINE);
    // Looks for the end of the note alone, as the cut sale may have a tape note in the same
    // bracket.
    EXPECT_NE(lastCall().find("power-off (line 1)]"), std::string::npos) << lastCall();
    EXPECT_EQ(sell(), DLLMARV3_E_OFFLINE);
    EXPECT_EQ(FinalizaDLL(), DLLMARV3_OK) << "the library lets go without the printer";
    EXPECT_EQ(InicializaDLL("COM1"), DLLMARV3_OK) << "back after three calls";
    EXPECT_EQ(stored(files.statePath()).restarts, before.restarts + 1);
    EXPECT_EQ(stored(files.statePath()).document, DocState::CouponOpen) << "still open";
    const auto status = vprinter::parseControlStatus(
        DriverFiles::text(vprinter::controlStatusPath(files.controlPath())));
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].state, vprinter::LineState::Spent);
}

}  // namespace
