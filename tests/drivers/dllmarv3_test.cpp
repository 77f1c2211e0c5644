// The direct-call face: the panel's whole sale, the library's own codes,
// the printer's refusals, the register buffer, the script, the journal and
// injected faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dllmarv3.h"
#include "driverenv.h"
#include "faultguard.h"
#include "marv3global.h"
#include "paper.h"

namespace {

using vprinter::centred;
using vprinter::spread;
using vprinter::test::inOrder;

// The panel's fixed arguments.
const std::string kDescription = "ACCELERATOR/AMAR/8,5/UNIS" + std::string(37, '.');
const char *const kDots26 = "..........................";

// Sells one unit at 1,00, which the tape shows as "1,000 UN x 1,00 I". The last three digits of
// the quantity are decimals, so "0001000" is 1,000. Index "00" needs no rate loaded.
int32_t sellPanelItem()
{
    return VendaItem("0000000000086", kDescription.c_str(), "0001000", "10", "00", "UN", "1");
}
// Pays 9,80 towards a sale of 1,00, so the coupon is paid in full with 8,80 in change. Form "01"
// must have been loaded first. The tape shows its loaded name, CHEQUE, with "Dinheiro" on the line
// below.
int32_t payPanel() { return Pagamento("01", "Dinheiro", "0980", "1"); }

// Needs an initialised library with no sale in progress, as rates and forms are refused during
// one. It returns void because the ASSERT macros return from the function they stand in: a failure
// ends this helper, not the test that called it.
void loadRatesAndForms()
{
    ASSERT_EQ(CargaAliquota("01", "1200"), DLLMARV3_ACCEPTED);
    ASSERT_EQ(CargaAliquota("02", "1700"), DLLMARV3_ACCEPTED);
    // The first entry spells out std::pair so that the list's type can be deduced. The bare braces
    // after it then convert to that type.
    for (const auto &[index, name] : {std::pair{"01", "CHEQUE"}, {"02", "CHEQUE-PRE"},
                                      {"03", "CARTAO"}, {"04", "CREDIARIO"}, {"05", "CONVENIO"}})
        ASSERT_EQ(FormaPagamento(index, name), DLLMARV3_ACCEPTED) << index;
}

// A fresh register buffer as the panel makes it: 25 spaces and a NUL.
std::string readCoupon(int32_t *code = nullptr)
{
    char buffer[26];
    std::memset(buffer, ' ', 25);
    buffer[25] = '\0';
    const int32_t result = LeRegistrador("18", buffer);
    if (code)
        *code = result;
    // The length is bounded by the buffer, so a missing NUL could not lead the read past its end.
    // When the call leaves the buffer alone, the 25 spaces come back, and tests use that to
    // recognise an untouched buffer.
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

// Gives each test a library that is not yet initialised. Tests that change an environment setting
// reset the face again afterwards so that the setting is picked up.
class Dllmarv3 : public ::testing::Test {
protected:
    void SetUp() override { marv3::resetForTests(); }
    void TearDown() override { marv3::resetForTests(); }

    // Looks the printer up at each use, so no reference is kept across a reset.
    vprinter::VirtualPrinter &printer() { return marv3::face().printer(); }
    vprinter::test::DriverFiles files;
};

// Follows the order the printer demands: rates and forms before the sale, payment before closing,
// the linked receipt after closing, and the X report before the Z, since both reports are refused
// once the day is closed.
TEST_F(Dllmarv3, PanelsWholeSaleIsAccepted)
{
    EXPECT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    EXPECT_EQ(CargaAliquota("01", "1200"), DLLMARV3_ACCEPTED);
    EXPECT_EQ(CargaAliquota("02", "1700"), DLLMARV3_ACCEPTED);
    for (const auto &[index, name] : {std::pair{"01", "CHEQUE"}, {"02", "CHEQUE-PRE"},
                                      {"03", "CARTAO"}, {"04", "CREDIARIO"}, {"05", "CONVENIO"}})
        EXPECT_EQ(FormaPagamento(index, name), DLLMARV3_ACCEPTED) << index;
    EXPECT_EQ(sellPanelItem(), DLLMARV3_ACCEPTED);
    EXPECT_EQ(payPanel(), DLLMARV3_ACCEPTED);
    EXPECT_EQ(FechaCupom("OPERADOR"), DLLMARV3_ACCEPTED);
    EXPECT_EQ(AvancaLinhas("07"), DLLMARV3_ACCEPTED);
    int32_t code = 0;
    const std::string coupon = readCoupon(&code);
    EXPECT_EQ(code, DLLMARV3_ACCEPTED);
    EXPECT_EQ(coupon, "000001");
    char buffer[26];
    std::memset(buffer, ' ', 25);
    buffer[25] = '\0';
    ASSERT_EQ(LeRegistrador("18", buffer), DLLMARV3_ACCEPTED);
    // The buffer goes in just as the register read left it. Coupon 000001 was paid with form "01",
    // and both must match for the receipt to be issued.
    EXPECT_EQ(EmiteVinculado(buffer, "01"), DLLMARV3_ACCEPTED);
    EXPECT_EQ(Relatorio_XZ("0"), DLLMARV3_ACCEPTED);
    EXPECT_EQ(Relatorio_XZ("1"), DLLMARV3_ACCEPTED);

    const auto tape = files.tape();
    // The description has 62 characters: 25 of text and 37 dots. After the 18 characters of item
    // number and code, 30 fit on the first line, which makes 48 columns, and the other 32 dots
    // wrap to the next. The change is 9,80 less 1,00, or 8,80, and the seven empty strings are the
    // feed of "07".
    EXPECT_TRUE(inOrder(tape, {
        "COO: 000001",
        "001 0000000000086 ACCELERATOR/AMAR/8,5/UNIS" + std::string(5, '.'),
        std::string(32, '.'),
        spread("    1,000 UN x 1,00 I", "1,00"),
        spread("TOTAL R$", "1,00"),
        spread("CHEQUE", "9,80"),
        "  Dinheiro",
        spread("TROCO R$", "8,80"),
        "OPERADOR: OPERADOR",
        "", "", "", "", "", "", "",
        centred("COMPROVANTE DE CREDITO OU DEBITO"),
        "COO DO CUPOM: 000001",
        "FORMA DE PAGAMENTO: CHEQUE",
        spread("VALOR R$", "9,80"),
        centred("LEITURA X"),
        spread("GRANDE TOTAL R$", "1,00"),
        spread("ALIQUOTA T01", "12,00%"),
        spread("FORMA 05", "CONVENIO"),
        centred("REDUCAO Z"),
        centred("DIA FECHADO"),
    }));
    EXPECT_EQ(FinalizaDLL(), DLLMARV3_OK);
}

using Call = std::function<int32_t()>;

struct NamedCall {
    const char *name;
    Call call;
};

// InicializaDLL is left out because it is the call that ends the uninitialised state. The
// LeRegistrador entry hands back the code through the pointer, as readCoupon itself returns the
// text.
const NamedCall kEveryCall[] = {
    {"FinalizaDLL", [] { return FinalizaDLL(); }},
    {"Relatorio_XZ", [] { return Relatorio_XZ("0"); }},
    {"FinalizaRelatorio", [] { return FinalizaRelatorio(0); }},
    {"ImprimeCabecalho", [] { return ImprimeCabecalho(); }},
    {"VendaItem", [] { return sellPanelItem(); }},
    {"Pagamento", [] { return payPanel(); }},
    {"FechaCupom", [] { return FechaCupom("OPERADOR"); }},
    {"AvancaLinhas", [] { return AvancaLinhas("07"); }},
    {"CancelaCupom", [] { return CancelaCupom("1", "OPERADOR"); }},
    {"AbreGaveta", [] { return AbreGaveta(); }},
    {"EstadoImpressora", [] { return EstadoImpressora(); }},
    {"LeSensor", [] { return LeSensor("2"); }},
    {"CancelaVenda", [] { return CancelaVenda("4"); }},
    {"CancelaItem", [] { return CancelaItem(kDots26, "001"); }},
    {"AcrescimoSubtotal", [] { return AcrescimoSubtotal("0", "Teste de Acrescimo", "001"); }},
    {"DescontoItem", [] { return DescontoItem("0", "Teste de Desconto de Item", "001"); }},
    {"DescontoSubtotal", [] { return DescontoSubtotal("0", "Teste de Desconto de Item", "001"); }},
    {"CargaAliquota", [] { return CargaAliquota("01", "1200"); }},
    {"FormaPagamento", [] { return FormaPagamento("01", "CHEQUE"); }},
    {"LeRegistrador", [] { int32_t code = 0; readCoupon(&code); return code; }},
    {"EmiteVinculado", [] { return EmiteVinculado("000001", "01"); }},
};

// Adds a parameter to the plain fixture, so these cases share its resets and files without turning
// the other tests into parameterised ones.
class Dllmarv3Uninitialised : public Dllmarv3, public ::testing::WithParamInterface<NamedCall> {};

// The fixture's SetUp resets the library but does not connect, so each call meets it
// uninitialised.
TEST_P(Dllmarv3Uninitialised, AnswersDllNotInitialised)
{
    EXPECT_EQ(GetParam().call(), DLLMARV3_E_NOT_INITIALISED);
    EXPECT_TRUE(files.tape().empty());
    // This read is refused as well, so getting back the 25 spaces that readCoupon put in shows
    // that a refusal writes nothing.
    EXPECT_EQ(readCoupon(), std::string(25, ' ')) << "the buffer is left alone";
}

INSTANTIATE_TEST_SUITE_P(Face, Dllmarv3Uninitialised, ::testing::ValuesIn(kEveryCall),
                         [](const auto &info) { return std::string(info.param.name); });

// The order matters. The three bad ports come first, and COM1 then answers OK, so a failed attempt
// does not count as initialised. After FinalizaDLL the library can be initialised again, on a
// different port too.
TEST_F(Dllmarv3, LibraryLevelCodes)
{
    EXPECT_EQ(InicializaDLL(nullptr), DLLMARV3_E_PORT);
    EXPECT_EQ(InicializaDLL("COM0"), DLLMARV3_E_PORT);
    EXPECT_EQ(InicializaDLL("LPT1"), DLLMARV3_E_PORT);
    EXPECT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    EXPECT_EQ(InicializaDLL("COM1"), DLLMARV3_E_ALREADY_INITIALISED);
    EXPECT_EQ(FinalizaDLL(), DLLMARV3_OK);
    EXPECT_EQ(AbreGaveta(), DLLMARV3_E_NOT_INITIALISED);
    EXPECT_EQ(FinalizaDLL(), DLLMARV3_E_NOT_INITIALISED);
    EXPECT_EQ(InicializaDLL("COM2"), DLLMARV3_OK);
}

TEST_F(Dllmarv3, OfflineSettingFailsInitialisation)
{
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_OFFLINE", "1");
    // A second reset is needed, as the one in SetUp ran before the variable was set.
    marv3::resetForTests();
    EXPECT_EQ(InicializaDLL("COM1"), DLLMARV3_E_OFFLINE);
    EXPECT_EQ(AbreGaveta(), DLLMARV3_E_NOT_INITIALISED);
}

// How far into the panel's sale a case starts.
enum class Stage { Initialised, Loaded, ItemSold, Paid, Closed, DayClosed };

// Each stage includes the ones before it, so Paid also means rates loaded and an item sold. It
// must start from an uninitialised library, because the connect has to answer OK. A failed ASSERT
// returns from this function alone and the calling test carries on.
void walkTo(Stage stage)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    if (stage == Stage::Initialised)
        return;
    loadRatesAndForms();
    if (stage == Stage::Loaded)
        return;
    ASSERT_EQ(sellPanelItem(), DLLMARV3_ACCEPTED);
    if (stage == Stage::ItemSold)
        return;
    ASSERT_EQ(payPanel(), DLLMARV3_ACCEPTED);
    if (stage == Stage::Paid)
        return;
    ASSERT_EQ(FechaCupom("OPERADOR"), DLLMARV3_ACCEPTED);
    // Closed needs no return of its own: for that stage the function simply ends here, with the
    // coupon closed and the day still open.
    if (stage == Stage::DayClosed) {
        ASSERT_EQ(Relatorio_XZ("1"), DLLMARV3_ACCEPTED);
    }
}

struct Row {
    const char *name;
    Stage stage;
    Call call;
    int32_t expected;
};

// What a refused call must leave unchanged. The defaulted comparison covers each member, so a
// field added here is compared too, once snapshot() fills it.
struct PrinterSnapshot {
    vprinter::DocState state;
    int coo;
    vprinter::Cents subtotal, paid, grandTotal;
    bool dayClosed;
    // Catches a call that prints something while the totals and the state stay as they were.
    std::size_t tapeLines;
    bool operator==(const PrinterSnapshot &) const = default;
};

class Dllmarv3Answers : public Dllmarv3, public ::testing::WithParamInterface<Row> {
protected:
    PrinterSnapshot snapshot()
    {
        const auto &p = printer();
        // Values are matched to members by position, so this order must follow the struct's.
        return {p.state(),      p.coo(),       p.subtotal(),         p.paid(),
                p.grandTotal(), p.dayClosed(), files.tape().size()};
    }
};

TEST_P(Dllmarv3Answers, CodeAsARealPrinterWouldGive)
{
    walkTo(GetParam().stage);
    // Taken after walkTo, so the sale and reports that lead up to the stage are not mistaken for
    // effects of the call.
    const PrinterSnapshot before = snapshot();
    EXPECT_EQ(GetParam().call(), GetParam().expected);
    // Goes by the code being anything but accepted. The state queries that answer item sold or in
    // payment are therefore also required to change nothing.
    if (GetParam().expected != DLLMARV3_ACCEPTED) {
        EXPECT_EQ(snapshot(), before) << "a refusal changes nothing";
    }
}

using S = Stage;

// Expected codes lean on what walkTo loads: rates 01 and 02 and forms 01 to 05. Index "03" is
// therefore a rate not loaded while "AA" is no index, and form "06" is not loaded while "21" is
// invalid. Where two refusals could apply, the row fixes which one wins: linked_during_sale
// expects the sequence code, not the one for a receipt not found. On the item of 1,00, a discount
// of "0100" is refused and "001" is accepted.
const Row kRows[] = {
    {"pay_without_sale", S::Loaded, [] { return payPanel(); }, DLLMARV3_E_NO_SALE},
    {"close_unpaid", S::ItemSold, [] { return FechaCupom("OPERADOR"); }, DLLMARV3_E_NOT_PAID},
    {"close_nothing", S::Loaded, [] { return FechaCupom("OPERADOR"); }, DLLMARV3_E_SEQUENCE},
    {"rate_not_loaded",
     S::Loaded, [] { return VendaItem("1", "x", "0001000", "10", "03", "UN", "1"); },
     DLLMARV3_E_TAX_RATE_NOT_LOADED},
    {"rate_index_invalid",
     S::Loaded, [] { return VendaItem("1", "x", "0001000", "10", "AA", "UN", "1"); },
     DLLMARV3_E_BAD_TAX_INDEX},
    {"quantity_zero",
     S::Loaded, [] { return VendaItem("1", "x", "0000000", "10", "00", "UN", "1"); },
     DLLMARV3_E_BAD_QUANTITY},
    {"price_not_digits",
     S::Loaded, [] { return VendaItem("1", "x", "0001000", "1,0", "00", "UN", "1"); },
     DLLMARV3_E_BAD_UNIT_PRICE},
    {"no_product_code",
     S::Loaded, [] { return VendaItem("", "x", "0001000", "10", "00", "UN", "1"); },
     DLLMARV3_E_BAD_PRODUCT_CODE},
    {"sell_after_z", S::DayClosed, [] { return sellPanelItem(); }, DLLMARV3_E_DAY_CLOSED},
    {"x_after_z", S::DayClosed, [] { return Relatorio_XZ("0"); }, DLLMARV3_E_DAY_CLOSED},
    {"z_after_z", S::DayClosed, [] { return Relatorio_XZ("1"); }, DLLMARV3_E_DAY_CLOSED},
    {"report_kind_unknown", S::Closed, [] { return Relatorio_XZ("2"); }, DLLMARV3_E_BAD_OPERATION},
    {"x_during_sale", S::ItemSold, [] { return Relatorio_XZ("0"); }, DLLMARV3_E_SEQUENCE},
    {"linked_nothing_paid", S::Loaded, [] { return EmiteVinculado("000001", "01"); },
     DLLMARV3_E_LINKED_NOT_FOUND},
    {"linked_blank_buffer",
     S::Closed, [] { return EmiteVinculado("                         ", "01"); },
     DLLMARV3_E_LINKED_NOT_FOUND},
    {"linked_other_form", S::Closed, [] { return EmiteVinculado("000001", "03"); },
     DLLMARV3_E_LINKED_NOT_FOUND},
    {"linked_other_coupon", S::Closed, [] { return EmiteVinculado("000002", "01"); },
     DLLMARV3_E_LINKED_NOT_FOUND},
    {"linked_during_sale", S::Paid, [] { return EmiteVinculado("000001", "01"); },
     DLLMARV3_E_SEQUENCE},
    {"linked_issued", S::Closed, [] { return EmiteVinculado("000001", "01"); }, DLLMARV3_ACCEPTED},
    {"unknown_register", S::Loaded, [] { char b[26] = "x"; return LeRegistrador("99", b); },
     DLLMARV3_E_BAD_REGISTER},
    {"header_twice", S::ItemSold, [] { return ImprimeCabecalho(); }, DLLMARV3_E_HEADER_PRINTED},
    {"header_opens_coupon", S::Loaded, [] { return ImprimeCabecalho(); }, DLLMARV3_ACCEPTED},
    {"form_not_loaded", S::ItemSold, [] { return Pagamento("06", "x", "0100", "0"); },
     DLLMARV3_E_PAYMENT_FORM_NOT_LOADED},
    {"form_index_invalid", S::ItemSold, [] { return Pagamento("21", "x", "0100", "0"); },
     DLLMARV3_E_BAD_PAYMENT_INDEX},
    {"payment_zero", S::ItemSold, [] { return Pagamento("01", "x", "0000", "0"); },
     DLLMARV3_E_ZERO_AMOUNT},
    {"pay_when_paid", S::Paid, [] { return payPanel(); }, DLLMARV3_E_SEQUENCE},
    {"cancel_item", S::ItemSold, [] { return CancelaItem(kDots26, "001"); }, DLLMARV3_ACCEPTED},
    {"cancel_missing_item", S::ItemSold, [] { return CancelaItem(kDots26, "002"); },
     DLLMARV3_E_BAD_ITEM_CANCEL},
    {"discount_item", S::ItemSold,
     [] { return DescontoItem("0", "Teste de Desconto de Item", "001"); }, DLLMARV3_ACCEPTED},
    {"discount_item_too_big", S::ItemSold, [] { return DescontoItem("0", "x", "0100"); },
     DLLMARV3_E_BAD_ITEM_DISCOUNT},
    {"discount_item_no_sale", S::Loaded,
     [] { return DescontoItem("0", "Teste de Desconto de Item", "001"); },
     DLLMARV3_E_NO_ITEM_TO_DISCOUNT},
    {"discount_subtotal", S::ItemSold,
     [] { return DescontoSubtotal("0", "Teste de Desconto de Item", "001"); }, DLLMARV3_ACCEPTED},
    {"discount_subtotal_paid", S::Paid,
     [] { return DescontoSubtotal("0", "Teste de Desconto de Item", "001"); },
     DLLMARV3_E_ALREADY_TOTALLED},
    {"surcharge", S::ItemSold, [] { return AcrescimoSubtotal("0", "Teste de Acrescimo", "001"); },
     DLLMARV3_ACCEPTED},
    {"surcharge_no_sale", S::Loaded,
     [] { return AcrescimoSubtotal("0", "Teste de Acrescimo", "001"); }, DLLMARV3_E_NO_SALE},
    {"surcharge_bad_kind", S::ItemSold, [] { return AcrescimoSubtotal("X", "x", "001"); },
     DLLMARV3_E_BAD_SURCHARGE},
    {"cancel_open_coupon", S::ItemSold, [] { return CancelaVenda("4"); }, DLLMARV3_ACCEPTED},
    {"cancel_no_coupon", S::Loaded, [] { return CancelaVenda("4"); }, DLLMARV3_E_BAD_COUPON_CANCEL},
    {"cancel_previous", S::Closed, [] { return CancelaCupom("1", "OPERADOR"); }, DLLMARV3_ACCEPTED},
    {"cancel_previous_none", S::Loaded, [] { return CancelaCupom("1", "OPERADOR"); },
     DLLMARV3_E_BAD_COUPON_CANCEL},
    {"end_report_none_open", S::Closed, [] { return FinalizaRelatorio(0); }, DLLMARV3_E_SEQUENCE},
    {"state_idle", S::Loaded, [] { return EstadoImpressora(); }, DLLMARV3_ACCEPTED},
    {"state_in_sale", S::ItemSold, [] { return EstadoImpressora(); }, DLLMARV3_ITEM_SOLD},
    {"state_paid", S::Paid, [] { return EstadoImpressora(); }, DLLMARV3_IN_PAYMENT},
    {"state_day_closed", S::DayClosed, [] { return EstadoImpressora(); }, DLLMARV3_E_DAY_CLOSED},
    {"paper_sensor", S::Initialised, [] { return LeSensor("2"); }, DLLMARV3_ACCEPTED},
    {"unknown_sensor", S::Initialised, [] { return LeSensor("9"); }, DLLMARV3_E_BAD_OPERATION},
    {"drawer", S::Initialised, [] { return AbreGaveta(); }, DLLMARV3_ACCEPTED},
    {"feed", S::DayClosed, [] { return AvancaLinhas("07"); }, DLLMARV3_ACCEPTED},
    {"feed_not_a_number", S::Initialised, [] { return AvancaLinhas("sete"); },
     DLLMARV3_E_BAD_OPERATION},
    {"rate_value_invalid", S::Initialised, [] { return CargaAliquota("01", "0000"); },
     DLLMARV3_E_BAD_TAX_RATE},
    {"rate_during_sale", S::ItemSold, [] { return CargaAliquota("03", "0700"); },
     DLLMARV3_E_SEQUENCE},
    {"form_during_sale", S::ItemSold, [] { return FormaPagamento("06", "VALE"); },
     DLLMARV3_E_SEQUENCE},
};

// The row names become part of the test names, so a new row needs a unique one made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Face, Dllmarv3Answers, ::testing::ValuesIn(kRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Dllmarv3, PaperOutAnswersFaltaPapel)
{
    // The paper is taken out through the control file, read before each call.
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_CONTROL", files.controlPath().c_str());
    marv3::resetForTests();
    walkTo(Stage::Loaded);
    // Written after walkTo, so the connect and the loading of rates and forms run with no
    // condition set.
    vprinter::test::DriverFiles::write(files.controlPath(), "paper-out\n");
    EXPECT_EQ(LeSensor("2"), DLLMARV3_E_PAPER);
    EXPECT_EQ(EstadoImpressora(), DLLMARV3_E_PAPER);
    EXPECT_EQ(sellPanelItem(), DLLMARV3_E_PAPER);
}

TEST_F(Dllmarv3, RegisterReadStaysWithin26Bytes)
{
    walkTo(Stage::Closed);
    char buffer[40];
    // Every byte gets a known value, and the buffer is longer than the register needs, so a write
    // beyond the expected text is caught inside the array instead of damaging other memory.
    std::memset(buffer, 'X', sizeof buffer);
    ASSERT_EQ(LeRegistrador("18", buffer), DLLMARV3_ACCEPTED);
    const std::size_t length = strnlen(buffer, sizeof buffer);
    EXPECT_LT(length, std::size_t{DLLMARV3_REGISTER_SIZE});
    EXPECT_EQ(std::string(buffer, length), "000001");
    // Starts just after the NUL. With "000001" the length is 6, so bytes 7 to 39 must still be X.
    // This is stricter than the size limit, as padding up to 26 bytes would fail too.
    for (std::size_t i = length + 1; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], 'X') << "byte " << i << " written";
    EXPECT_EQ(LeRegistrador("18", nullptr), DLLMARV3_E_BAD_OPERATION);
}

TEST_F(Dllmarv3, ScriptAnswersWithoutTouchingThePrinter)
{
    // Entries are separated by semicolons, and each gives a function its answers in call order.
    // Once the list for a function is used up, its next call reaches the library.
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_SCRIPT",
                                   "Relatorio_XZ=0,0;CargaAliquota=33,30;LeRegistrador=80");
    marv3::resetForTests();
    // The scripted answer arrives even though the library has not been initialised. The third call
    // has no answer left and gets the real refusal.
    EXPECT_EQ(Relatorio_XZ("0"), DLLMARV3_OK);
    EXPECT_EQ(Relatorio_XZ("0"), DLLMARV3_OK);
    EXPECT_EQ(Relatorio_XZ("0"), DLLMARV3_E_NOT_INITIALISED) << "the library answers again";
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    // Code 33 looks like a successful load, but the printer never saw the call, so the sale at
    // rate "03" is refused below.
    EXPECT_EQ(CargaAliquota("03", "1200"), DLLMARV3_ACCEPTED);
    EXPECT_EQ(CargaAliquota("03", "1200"), 30);
    EXPECT_EQ(VendaItem("1", "x", "0001000", "10", "03", "UN", "1"), DLLMARV3_E_TAX_RATE_NOT_LOADED)
        << "the scripted loads loaded nothing";
    EXPECT_EQ(readCoupon(), std::string(25, ' '));
    // The script is used up, so this read is real. The sale was refused and no coupon has been
    // opened, hence zero.
    EXPECT_EQ(readCoupon(), "000000");
    EXPECT_TRUE(files.tape().empty());

    // The journal has one entry per call, scripted or not: 0 to 2 are the reports, 3 the connect,
    // 4 and 5 the loads, 6 the sale, 7 and 8 the register reads. Scripted answers carry a mark,
    // and the untouched spaces in entry 7 show as an empty text.
    const auto journal = files.journal();
    EXPECT_EQ(journal.at(0), R"(Relatorio_XZ("0") = 0 (scripted))");
    EXPECT_EQ(journal.at(2), R"(Relatorio_XZ("0") = 2)");
    EXPECT_EQ(journal.at(5), R"(CargaAliquota("03", "1200") = 30 (scripted))");
    EXPECT_EQ(journal.at(7), R"(LeRegistrador("18", "") = 80 (scripted))");
    EXPECT_EQ(journal.at(8), R"(LeRegistrador("18", "000000") = 33)");
}

TEST_F(Dllmarv3, JournalShowsTextsAndTheRegisterWritten)
{
    InicializaDLL("COM1");
    sellPanelItem();
    // The byte C9 is É in Latin-1, and the journal shows it as that letter. The literal is split
    // there because D is also a hex digit and would be taken into the escape. The quotes come out
    // escaped, so the logged arguments stay readable.
    FormaPagamento("02", "CR\xC9" "DITO \"A\"");
    readCoupon();
    FinalizaRelatorio(0);
    // The form and the end of report answer 52 because a sale is in progress and no report is
    // open. Refused calls are logged like accepted ones, and the register's text is the one it
    // held after the call.
    EXPECT_EQ(files.journal(), (std::vector<std::string>{
        R"(InicializaDLL("COM1") = 0)",
        // The sale is all that printed.
        R"(VendaItem("0000000000086", ")" + kDescription +
            R"(", "0001000", "10", "00", "UN", "1") = 33 [)" +
            vprinter::test::tapeNote(0, files.tapeBytes()) + "]",
        R"(FormaPagamento("02", "CRÉDITO \"A\"") = 52)",
        R"(LeRegistrador("18", "000001") = 33)",
        R"(FinalizaRelatorio(0) = 52)",
    }));
}

// Raises the fault in this process, where the guard turns it into an exception, so the test can go
// on to check what the printer and the journal were left with.
TEST_F(Dllmarv3, FaultIsJournalledThenCaughtByTheHostsGuard)
{
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_FAULT", "VendaItem");
    marv3::resetForTests();
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    EXPECT_THROW(fiscal::guardedCall("VendaItem", &VendaItem, "1", "x", "0001000", "10", "00",
                                     "UN", "1"),
                 fiscal::DriverFault);
    // The line is there although the call never returned, so it has to be written before the fault
    // is raised.
    EXPECT_EQ(files.journal().back(),
              R"(VendaItem("1", "x", "0001000", "10", "00", "UN", "1") = fault)");
    EXPECT_TRUE(files.tape().empty());
    // The fault comes before the printer acts: no coupon was opened and nothing printed. The
    // drawer call that follows shows that the library still answers.
    EXPECT_EQ(printer().coo(), 0);
    EXPECT_EQ(AbreGaveta(), DLLMARV3_ACCEPTED);
}

TEST_F(Dllmarv3, UnwritableTapeIsReportedOnceAndTheSaleGoesOn)
{
    // The directory does not exist, so the tape cannot be opened, while the journal has its own
    // path and keeps working.
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_TAPE", "/nonexistent-dir/tape.txt");
    marv3::resetForTests();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    EXPECT_EQ(sellPanelItem(), DLLMARV3_ACCEPTED);
    EXPECT_EQ(Pagamento("01", "Dinheiro", "0980", "1"), DLLMARV3_E_PAYMENT_FORM_NOT_LOADED)
        << "forms not loaded yet";
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Capturing began after the reset, so the single report comes from these three calls. The sale
    // would print as well, yet it adds no second line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("VIRTUAL_PRINTER_TAPE"), std::string::npos) << err;
    EXPECT_EQ(files.journal().size(), 3u) << "the journal is still kept";
}

using Dllmarv3DeathTest = Dllmarv3;

// GoogleTest runs suites whose names end in DeathTest before the others, which is why the fixture
// has this second name.
TEST_F(Dllmarv3DeathTest, FaultSettingRaisesARealAccessFault)
{
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_FAULT", "LeRegistrador");
    marv3::resetForTests();
    // The statement runs in a child process, so the crash leaves this one alive. The library was
    // never initialised, so the fault is raised ahead of the refusal that such a call would
    // otherwise get.
    EXPECT_EXIT(
        {
            std::signal(SIGSEGV, SIG_DFL);  // whatever a sanitizer installed
            char buffer[26] = "";
            LeRegistrador("18", buffer);
        },
        vprinter::test::diedOfAccessFault(), "");
    // Answered by the parent process, whose library is still uninitialised after the child has
    // died.
    EXPECT_EQ(FinalizaDLL(), DLLMARV3_E_NOT_INITIALISED);
}

}  // namespace
