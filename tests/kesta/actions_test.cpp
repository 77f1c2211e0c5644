// The test actions' driver calls and boxes against a recording driver and a
// recording view: the fixed arguments, and rules A to E.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "actions.h"
#include "dllmarv3.h"
#include "faultguard.h"
#include "recordingdriver.h"

namespace {

using kesta::TestActions;
using kesta::test::Call;
using kesta::test::RecordingDriver;

// Runs each test action against a driver that answers with scripted codes and a view that notes
// its boxes, then compares both logs with what the case expects. A box carries the number of
// driver calls made when it was shown, which ties the two logs together: a right text shown too
// early or too late fails. The table of cases goes through one parameterised test; two further
// tests cover the register buffer, whose contents could otherwise leak from one read into the
// next.
struct Box {
    enum Kind { Message, Register, Fault };
    Kind kind;
    std::string text;
    std::size_t callsBefore;  // driver calls made when the box was shown
    // Lets EXPECT_EQ compare whole vectors of boxes; kind, text and call count all have to match.
    bool operator==(const Box &) const = default;
};

// googletest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in the same namespace as Box.
void PrintTo(const Box &box, std::ostream *out)
{
    // Indexed by Box::Kind, so the order here must follow the enumerators: Message is 0, Register
    // 1, Fault 2.
    const char *kinds[] = {"message", "register", "fault"};
    *out << kinds[box.kind] << " \"" << box.text
         << "\" after " << box.callsBefore << " call(s)";
}

// Notes each box instead of showing it. It keeps only a reference to the driver, so the driver
// must be declared before the view and outlive it.
class RecordingView : public kesta::ActionsView {
public:
    explicit RecordingView(const RecordingDriver &driver) : m_driver(driver) {}
    std::vector<Box> boxes;

    void showMessage(const std::string &text) override
    {
        // The count is taken at the moment of showing. A box between two calls gets 1, one after
        // both gets 2.
        boxes.push_back({Box::Message, text, m_driver.calls.size()});
    }
    void showRegister(std::string_view text) override
    {
        // The text is copied because a string_view owns nothing and the register buffer is written
        // again by later reads.
        boxes.push_back({Box::Register, std::string(text), m_driver.calls.size()});
    }
    // The actions leave faults to their caller: a fault box here is a fault.
    void showFault(std::string_view text) override
    {
        // No case expects this kind, so a fault box makes the comparison of boxes fail.
        boxes.push_back({Box::Fault, std::string(text), m_driver.calls.size()});
    }

private:
    // Read afresh for each box, never written through.
    const RecordingDriver &m_driver;
};

// Builds an expected message box; an empty text stands for a code without a text, which still
// shows a box.
Box message(std::string text, std::size_t callsBefore)
{
    return {Box::Message, std::move(text), callsBefore};
}

// Builds an expected register box. The text is what precedes the first NUL, or all 26 bytes when
// there is none: the bytes of "12" and a NUL over a fresh buffer are shown as "12", without the
// old spaces behind them.
Box shownRegister(std::string text, std::size_t callsBefore)
{
    return {Box::Register, std::move(text), callsBefore};
}

// What LeRegistrador finds in a fresh buffer: 25 spaces and a NUL.
const std::string kFresh = std::string(25, ' ') + '\0';
// The fresh buffer as text, without its NUL: what a box or a receipt gets when the read wrote
// nothing.
const std::string kSpaces = std::string(25, ' ');
// The description's 25 characters and 37 dots make 62 in all, and the driver must be handed every
// one of them.
const std::string kItemDescription = "ACCELERATOR/AMAR/8,5/UNIS" + std::string(37, '.');
// Parentheses matter here: with braces this would be a string of two characters, the first of code
// 26.
const std::string kTwentySixDots(26, '.');
const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // fills all 26 bytes, no NUL

// The expected read of register 18. The second argument is the buffer as the driver finds it,
// before writing, so it is the fresh one whatever the case then has the driver write.
Call readCouponNumber()
{
    return {"LeRegistrador", {"18", kFresh}};
}

// One row of the table: what the driver answers, and the calls and boxes that must follow. Rows
// are filled by position, so a new field belongs at the end with a default, or the existing rows
// shift.
struct ActionCase {
    const char *name;
    // A member pointer, so that one test body can run whichever action the row names.
    void (TestActions::*action)();
    // Answers by driver function, one for each call of it in turn: in LeituraXZeroThenRefused the
    // first Relatorio_XZ gets DLLMARV3_OK and the second DLLMARV3_E_NO_SALE.
    std::map<std::string, std::deque<std::int32_t>> codes;
    // The exact calls in order, arguments included; a call too many fails as much as a missing
    // one.
    std::vector<Call> calls;
    std::vector<Box> boxes;
    // What the driver writes into the buffer on a read; nullopt leaves the buffer as the action
    // prepared it.
    std::optional<std::string> registerBytes = std::nullopt;
    // Counted from 1. The faulting call is itself recorded: with 2, FaultInSecondLeituraX expects
    // both calls and no box. A row that sets this must also spell out registerBytes before it.
    std::optional<std::size_t> faultAtCall = std::nullopt;
};

// Keeps failure messages and test listings to the row's name rather than a dump of the whole
// structure.
void PrintTo(const ActionCase &c, std::ostream *out)
{
    *out << c.name;
}

// The strings used here are defined above because globals of one source file are initialised in
// order, and the rows copy them. Register bytes holding a NUL are given with their length, as in
// std::string("000123\0", 7), since without it the string would end at the NUL. Where an action
// makes two calls, the box's count tells which answer it shows: LeituraXZeroThenZero expects a
// single box after 2 calls, so the first answer must stay unshown.
const ActionCase kCases[] = {
    // Rule A: one call, its decoded code in one box.
    {"InicializaOk", &TestActions::inicializaDll, {{"InicializaDLL", {DLLMARV3_OK}}},
     {{"InicializaDLL", {"COM1"}}}, {message("Comando OK!", 1)}},
    {"InicializaTwice", &TestActions::inicializaDll,
     {{"InicializaDLL", {DLLMARV3_E_ALREADY_INITIALISED}}},
     {{"InicializaDLL", {"COM1"}}}, {message("DLL já inicializada.", 1)}},
    {"InicializaCodeWithoutText", &TestActions::inicializaDll, {{"InicializaDLL", {30}}},
     {{"InicializaDLL", {"COM1"}}}, {message("", 1)}},
    {"InicializaNegativeCode", &TestActions::inicializaDll, {{"InicializaDLL", {-1}}},
     {{"InicializaDLL", {"COM1"}}}, {message("", 1)}},
    {"FinalizaDll", &TestActions::finalizaDll, {{"FinalizaDLL", {DLLMARV3_E_NOT_INITIALISED}}},
     {{"FinalizaDLL", {}}}, {message("DLL não inicializada.", 1)}},
    {"FinalizaRelatorio", &TestActions::finalizaRelatorio,
     {{"FinalizaRelatorio", {DLLMARV3_ACCEPTED}}},
     {{"FinalizaRelatorio", {"0"}}}, {message("Comando OK!", 1)}},
    {"Pagamento", &TestActions::pagamento, {{"Pagamento", {DLLMARV3_E_NO_SALE}}},
     {{"Pagamento", {"01", "Dinheiro", "0980", "1"}}}, {message("Não começou venda", 1)}},
    {"VendaItem", &TestActions::vendaItem, {{"VendaItem", {DLLMARV3_E_TAX_RATE_NOT_LOADED}}},
     {{"VendaItem", {"0000000000086", kItemDescription, "0001000", "10", "00", "UN", "1"}}},
     {message("Aliquota nao carregada", 1)}},
    {"CancelaAnteriorCallsCancelaCupom", &TestActions::cancelaAnterior,
     {{"CancelaCupom", {DLLMARV3_E_BAD_COUPON_CANCEL}}},
     {{"CancelaCupom", {"1", "OPERADOR"}}}, {message("Cancelamento de cupom inválido", 1)}},
    {"EstadoImpressora", &TestActions::estadoImpressora, {{"EstadoImpressora", {DLLMARV3_E_PAPER}}},
     {{"EstadoImpressora", {}}}, {message("Falta Papel", 1)}},
    {"LeSensor", &TestActions::leSensor, {{"LeSensor", {82}}},
     {{"LeSensor", {"2"}}}, {message("Falta papel para autenticar documento", 1)}},
    {"CancelaItem", &TestActions::cancelaItem, {{"CancelaItem", {DLLMARV3_E_NO_ITEM_TO_DISCOUNT}}},
     {{"CancelaItem", {kTwentySixDots, "001"}}}, {message("Não há item a descontar", 1)}},
    {"AcrescimoCupom", &TestActions::acrescimoCupom,
     {{"AcrescimoSubtotal", {DLLMARV3_E_BAD_SURCHARGE}}},
     {{"AcrescimoSubtotal", {"0", "Teste de Acrescimo", "001"}}},
     {message("Avréscimo no subtotal inválido", 1)}},
    {"CancelaCupomCallsCancelaVenda", &TestActions::cancelaCupom, {{"CancelaVenda", {85}}},
     {{"CancelaVenda", {"4"}}}, {message("Transação já cancelada", 1)}},
    {"DescontoItem", &TestActions::descontoItem, {{"DescontoItem", {43}}},
     {{"DescontoItem", {"0", "Teste de Desconto de Item", "001"}}},
     {message("Nao houve desconto anterior", 1)}},
    {"DescontoCupom", &TestActions::descontoCupom,
     {{"DescontoSubtotal", {DLLMARV3_E_BAD_SUBTOTAL_DISCOUNT}}},
     {{"DescontoSubtotal", {"0", "Teste de Desconto de Item", "001"}}},
     {message("Desconto no subtotal inválido", 1)}},
    {"AvancaLinhas", &TestActions::avancaLinhas, {{"AvancaLinhas", {DLLMARV3_ACCEPTED}}},
     {{"AvancaLinhas", {"07"}}}, {message("Comando OK!", 1)}},

    // Rule A, then silent: the feed follows the box whatever the close said.
    {"FinalizaCupomAccepted", &TestActions::finalizaCupom,
     {{"FechaCupom", {DLLMARV3_ACCEPTED}}, {"AvancaLinhas", {DLLMARV3_ACCEPTED}}},
     {{"FechaCupom", {"OPERADOR"}}, {"AvancaLinhas", {"07"}}}, {message("Comando OK!", 1)}},
    {"FinalizaCupomRefusedStillFeeds", &TestActions::finalizaCupom,
     {{"FechaCupom", {DLLMARV3_E_NOT_PAID}}, {"AvancaLinhas", {DLLMARV3_E_OFFLINE}}},
     {{"FechaCupom", {"OPERADOR"}}, {"AvancaLinhas", {"07"}}},
     {message("Não houve pagamento", 1)}},

    // Rule B: 33 at once shows the fixed text; anything else is tried again
    // and the second answer decoded.
    {"LeituraXAccepted", &TestActions::leituraX, {{"Relatorio_XZ", {DLLMARV3_ACCEPTED}}},
     {{"Relatorio_XZ", {"0"}}}, {message("Comando OK", 1)}},
    {"LeituraXZeroThenZero", &TestActions::leituraX, {{"Relatorio_XZ", {DLLMARV3_OK, DLLMARV3_OK}}},
     {{"Relatorio_XZ", {"0"}}, {"Relatorio_XZ", {"0"}}}, {message("Comando OK!", 2)}},
    {"LeituraXZeroThenRefused", &TestActions::leituraX,
     {{"Relatorio_XZ", {DLLMARV3_OK, DLLMARV3_E_NO_SALE}}},
     {{"Relatorio_XZ", {"0"}}, {"Relatorio_XZ", {"0"}}}, {message("Não começou venda", 2)}},
    {"LeituraXSecond33IsDecoded", &TestActions::leituraX,
     {{"Relatorio_XZ", {DLLMARV3_E_OFFLINE, DLLMARV3_ACCEPTED}}},
     {{"Relatorio_XZ", {"0"}}, {"Relatorio_XZ", {"0"}}}, {message("Comando OK!", 2)}},
    {"ReducaoZAccepted", &TestActions::reducaoZ, {{"Relatorio_XZ", {DLLMARV3_ACCEPTED}}},
     {{"Relatorio_XZ", {"1"}}}, {message("Comando OK", 1)}},
    {"ReducaoZDayClosed", &TestActions::reducaoZ,
     {{"Relatorio_XZ", {DLLMARV3_E_DAY_CLOSED, DLLMARV3_E_DAY_CLOSED}}},
     {{"Relatorio_XZ", {"1"}}, {"Relatorio_XZ", {"1"}}}, {message("Dia fechado", 2)}},
    {"ImprimeCabecalhoAccepted", &TestActions::imprimeCabecalho,
     {{"ImprimeCabecalho", {DLLMARV3_ACCEPTED}}},
     {{"ImprimeCabecalho", {}}}, {message("Comando OK!", 1)}},
    {"ImprimeCabecalhoSecondWithoutText", &TestActions::imprimeCabecalho,
     {{"ImprimeCabecalho", {DLLMARV3_OK, 30}}},
     {{"ImprimeCabecalho", {}}, {"ImprimeCabecalho", {}}},
     {message("", 2)}},
    {"AbreGavetaAccepted", &TestActions::abreGaveta, {{"AbreGaveta", {DLLMARV3_ACCEPTED}}},
     {{"AbreGaveta", {}}}, {message("Comando OK!", 1)}},
    {"AbreGavetaOffline", &TestActions::abreGaveta,
     {{"AbreGaveta", {DLLMARV3_E_OFFLINE, DLLMARV3_E_OFFLINE}}},
     {{"AbreGaveta", {}}, {"AbreGaveta", {}}},
     {message("Impressora fora de linha, desligada ou desconectada.", 2)}},

    // Rule C: every call made and shown in turn. A code without a text
    // shows an empty box, not the previous call's message.
    {"CargaAliquota", &TestActions::cargaAliquota,
     {{"CargaAliquota", {DLLMARV3_ACCEPTED, DLLMARV3_E_BAD_TAX_RATE}}},
     {{"CargaAliquota", {"01", "1200"}}, {"CargaAliquota", {"02", "1700"}}},
     {message("Comando OK!", 1), message("Valor da alíquota inválido", 2)}},
    {"CargaAliquotaSecondWithoutText", &TestActions::cargaAliquota,
     {{"CargaAliquota", {DLLMARV3_ACCEPTED, 30}}},
     {{"CargaAliquota", {"01", "1200"}}, {"CargaAliquota", {"02", "1700"}}},
     {message("Comando OK!", 1), message("", 2)}},
    {"CargaAliquotaFirstWithoutText", &TestActions::cargaAliquota,
     {{"CargaAliquota", {-1, DLLMARV3_E_TAX_RATE_NOT_LOADED}}},
     {{"CargaAliquota", {"01", "1200"}}, {"CargaAliquota", {"02", "1700"}}},
     {message("", 1), message("Aliquota nao carregada", 2)}},
    {"CargaFormaPgto", &TestActions::cargaFormaPagamento,
     {{"FormaPagamento",
       {DLLMARV3_ACCEPTED, DLLMARV3_E_PAYMENT_FORM_NOT_LOADED, 46, 95, DLLMARV3_ACCEPTED}}},
     {{"FormaPagamento", {"01", "CHEQUE"}},
      {"FormaPagamento", {"02", "CHEQUE-PRE"}},
      {"FormaPagamento", {"03", "CARTAO"}},
      {"FormaPagamento", {"04", "CREDIARIO"}},
      {"FormaPagamento", {"05", "CONVENIO"}}},
     {message("Comando OK!", 1), message("Forma de pagamento indisponível", 2), message("", 3),
      message("Troca de forma de pagamento apenas após fechamento", 4),
      message("Comando OK!", 5)}},

    // Rule D: the decoded read, then the buffer, whatever the code.
    {"NumeroCupom", &TestActions::numeroCupom, {{"LeRegistrador", {DLLMARV3_ACCEPTED}}},
     {readCouponNumber()}, {message("Comando OK!", 1), shownRegister("000123", 1)},
     std::string("000123\0", 7)},
    {"NumeroCupomShortTextBeforeOldSpaces", &TestActions::numeroCupom,
     {{"LeRegistrador", {DLLMARV3_ACCEPTED}}}, {readCouponNumber()},
     {message("Comando OK!", 1), shownRegister("12", 1)}, std::string("12\0", 3)},
    {"NumeroCupomNothingWritten", &TestActions::numeroCupom,
     {{"LeRegistrador", {DLLMARV3_E_BAD_REGISTER}}},
     {readCouponNumber()}, {message("Registrador inválido", 1), shownRegister(kSpaces, 1)}},
    {"NumeroCupomNoNulWritten", &TestActions::numeroCupom, {{"LeRegistrador", {DLLMARV3_ACCEPTED}}},
     {readCouponNumber()}, {message("Comando OK!", 1), shownRegister(kAlphabet, 1)},
     kAlphabet},

    // Rule E: the read's code is ignored; the receipt gets the buffer.
    {"EmiteVinculado", &TestActions::emiteVinculado,
     {{"LeRegistrador", {DLLMARV3_E_BAD_REGISTER}}, {"EmiteVinculado", {DLLMARV3_ACCEPTED}}},
     {readCouponNumber(), {"EmiteVinculado", {"000042", "01"}}}, {message("Comando OK!", 2)},
     std::string("000042\0", 7)},
    {"EmiteVinculadoNothingWritten", &TestActions::emiteVinculado,
     {{"EmiteVinculado", {DLLMARV3_E_LINKED_NOT_FOUND}}},
     {readCouponNumber(), {"EmiteVinculado", {kSpaces, "01"}}},
     {message("Vinculado não encontrado", 2)}},
    {"EmiteVinculadoNoNulWritten", &TestActions::emiteVinculado,
     {{"EmiteVinculado", {DLLMARV3_ACCEPTED}}},
     {readCouponNumber(), {"EmiteVinculado", {kAlphabet, "01"}}}, {message("Comando OK!", 2)},
     kAlphabet},

    // A fault ends the action at that call: no later call, no later box.
    {"FaultInFechaCupom", &TestActions::finalizaCupom, {}, {{"FechaCupom", {"OPERADOR"}}}, {},
     std::nullopt, 1},
    {"FaultInAvancaLinhasAfterTheBox", &TestActions::finalizaCupom,
     {{"FechaCupom", {DLLMARV3_ACCEPTED}}},
     {{"FechaCupom", {"OPERADOR"}}, {"AvancaLinhas", {"07"}}}, {message("Comando OK!", 1)},
     std::nullopt, 2},
    {"FaultInFirstLeituraX", &TestActions::leituraX, {}, {{"Relatorio_XZ", {"0"}}}, {},
     std::nullopt, 1},
    {"FaultInSecondLeituraX", &TestActions::leituraX, {{"Relatorio_XZ", {DLLMARV3_OK}}},
     {{"Relatorio_XZ", {"0"}}, {"Relatorio_XZ", {"0"}}}, {}, std::nullopt, 2},
    {"FaultInSecondCargaAliquota", &TestActions::cargaAliquota,
     {{"CargaAliquota", {DLLMARV3_ACCEPTED}}},
     {{"CargaAliquota", {"01", "1200"}}, {"CargaAliquota", {"02", "1700"}}},
     {message("Comando OK!", 1)}, std::nullopt, 2},
    {"FaultInNumeroCupomShowsNoBuffer", &TestActions::numeroCupom, {}, {readCouponNumber()}, {},
     std::nullopt, 1},
    {"FaultInReadStopsEmiteVinculado", &TestActions::emiteVinculado, {}, {readCouponNumber()},
     {}, std::nullopt, 1},
};

// Empty on purpose: driver, view and actions are locals of the test, so no case sees another's
// calls.
class ActionTest : public ::testing::TestWithParam<ActionCase> {};

// Scripts the driver from the row, runs the action once and compares the two logs.
TEST_P(ActionTest, MakesItsCallsAndShowsItsBoxes)
{
    const ActionCase &c = GetParam();
    // Built in the order of dependence: the view refers to the driver, and the actions to both.
    RecordingDriver driver;
    driver.codes = c.codes;
    driver.registerBytes = c.registerBytes;
    driver.faultAtCall = c.faultAtCall;
    RecordingView view(driver);
    TestActions actions(driver, view);

    // A scripted fault must come out of the action as DriverFault, not be swallowed on the way.
    // The parentheses around actions.*c.action are needed because a call binds tighter than the
    // member pointer operator.
    if (c.faultAtCall)
        EXPECT_THROW((actions.*c.action)(), fiscal::DriverFault);
    else
        (actions.*c.action)();

    // Checked after a fault too, which shows that nothing was called or displayed past the
    // faulting call.
    EXPECT_EQ(driver.calls, c.calls);
    EXPECT_EQ(view.boxes, c.boxes);
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ActionCase> &info) {
                             // The name becomes part of the test's own, so each row needs a unique
                             // one made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// One buffer serves every read; each read starts from 25 spaces again, so
// nothing of an earlier, longer register survives into the next one.
TEST(RegisterBufferTest, EveryReadStartsFresh)
{
    RecordingDriver driver;
    RecordingView view(driver);
    TestActions actions(driver, view);

    // Letters in all 26 bytes, the NUL's place included, so a single byte left over from this read
    // would show in the later ones.
    driver.registerBytes = kAlphabet;
    actions.numeroCupom();
    // From here on the reads write nothing, and what is seen in the buffer is what the action put
    // there.
    driver.registerBytes.reset();
    // Two calls, the read and then the receipt, which are calls[1] and calls[2] below.
    actions.emiteVinculado();
    actions.numeroCupom();

    // One call, then two, then one. An assertion, because the indexes below need all four.
    ASSERT_EQ(driver.calls.size(), 4u);
    // Finds spaces and a NUL although the read before it filled the buffer with letters.
    EXPECT_EQ(driver.calls[1], readCouponNumber());
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(driver.calls[2], (Call{"EmiteVinculado", {kSpaces, "01"}}));
    EXPECT_EQ(driver.calls[3], readCouponNumber());
    // The last box comes from the second numeroCupom, after all 4 calls.
    EXPECT_EQ(view.boxes.back(), shownRegister(kSpaces, 4));
}

// The read writes into the program-wide buffer and the linked receipt is
// handed that same memory, not a copy.
TEST(RegisterBufferTest, ReadAndReceiptUseTheProgramWideBuffer)
{
    RecordingDriver driver;
    RecordingView view(driver);
    TestActions actions(driver, view);

    // Each of the two actions reads once, and only the second hands a coupon number on.
    actions.numeroCupom();
    actions.emiteVinculado();

    // Two equal addresses, one for each read. The elements are pointers, so the comparison is of
    // addresses and not of text: a copy with the same characters would fail.
    const std::vector<const char *> buffer(2, kesta::BufferRegistrador.data());
    EXPECT_EQ(driver.destinations, buffer);
    // Just one entry, as numeroCupom issues no receipt.
    EXPECT_EQ(driver.coupons, std::vector<const char *>{kesta::BufferRegistrador.data()});
}

}  // namespace
