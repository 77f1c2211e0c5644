// The test actions' driver calls and boxes against a recording driver and a
// recording view: the fixed arguments, and rules A to E.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "actions.h"
#include "faultguard.h"
#include "recordingdriver.h"

namespace {

using kesta::TestActions;
using kesta::test::Call;
using kesta::test::RecordingDriver;

struct Box {
    enum Kind { Message, Register, Fault };
    Kind kind;
    std::string text;
    std::size_t callsBefore;  // driver calls made when the box was shown
    bool operator==(const Box &) const = default;
};

void PrintTo(const Box &box, std::ostream *out)
{
    const char *kinds[] = {"message", "register", "fault"};
    *out << kinds[box.kind] << " \"" << box.text
         << "\" after " << box.callsBefore << " call(s)";
}

class RecordingView : public kesta::ActionsView {
public:
    explicit RecordingView(const RecordingDriver &driver) : m_driver(driver) {}
    std::vector<Box> boxes;

    void showMessage(const std::string &text) override
    {
        boxes.push_back({Box::Message, text, m_driver.calls.size()});
    }
    void showRegister(std::string_view text) override
    {
        boxes.push_back({Box::Register, std::string(text), m_driver.calls.size()});
    }
    // The actions leave faults to their caller: a fault box here is a fault.
    void showFault(std::string_view text) override
    {
        boxes.push_back({Box::Fault, std::string(text), m_driver.calls.size()});
    }

private:
    const RecordingDriver &m_driver;
};

Box message(std::string text, std::size_t callsBefore)
{
    return {Box::Message, std::move(text), callsBefore};
}

Box shownRegister(std::string text, std::size_t callsBefore)
{
    return {Box::Register, std::move(text), callsBefore};
}

// What LeRegistrador finds in a fresh buffer: 25 spaces and a NUL.
const std::string kFresh = std::string(25, ' ') + '\0';
const std::string kSpaces = std::string(25, ' ');
const std::string kItemDescription = "ACCELERATOR/AMAR/8,5/UNIS" + std::string(37, '.');
const std::string kTwentySixDots(26, '.');
const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // fills all 26 bytes, no NUL

Call readCouponNumber()
{
    return {"LeRegistrador", {"18", kFresh}};
}

struct ActionCase {
    const char *name;
    void (TestActions::*action)();
    std::map<std::string, std::deque<std::int32_t>> codes;
    std::vector<Call> calls;
    std::vector<Box> boxes;
    std::optional<std::string> registerBytes = std::nullopt;
    std::optional<std::size_t> faultAtCall = std::nullopt;
};

void PrintTo(const ActionCase &c, std::ostream *out)
{
    *out << c.name;
}

const ActionCase kCases[] = {
    // Rule A: one call, its decoded code in one box.
    {"InicializaOk", &TestActions::inicializaDll, {{"InicializaDLL", {0}}},
     {{"InicializaDLL", {"COM1"}}}, {message("Comando OK!", 1)}},
    {"InicializaTwice", &TestActions::inicializaDll, {{"InicializaDLL", {1}}},
     {{"InicializaDLL", {"COM1"}}}, {message("DLL já inicializada.", 1)}},
    {"InicializaCodeWithoutText", &TestActions::inicializaDll, {{"InicializaDLL", {30}}},
     {{"InicializaDLL", {"COM1"}}}, {message("", 1)}},
    {"InicializaNegativeCode", &TestActions::inicializaDll, {{"InicializaDLL", {-1}}},
     {{"InicializaDLL", {"COM1"}}}, {message("", 1)}},
    {"FinalizaDll", &TestActions::finalizaDll, {{"FinalizaDLL", {2}}},
     {{"FinalizaDLL", {}}}, {message("DLL não inicializada.", 1)}},
    {"FinalizaRelatorio", &TestActions::finalizaRelatorio, {{"FinalizaRelatorio", {33}}},
     {{"FinalizaRelatorio", {"0"}}}, {message("Comando OK!", 1)}},
    {"Pagamento", &TestActions::pagamento, {{"Pagamento", {53}}},
     {{"Pagamento", {"01", "Dinheiro", "0980", "1"}}}, {message("Não começou venda", 1)}},
    {"VendaItem", &TestActions::vendaItem, {{"VendaItem", {36}}},
     {{"VendaItem", {"0000000000086", kItemDescription, "0001000", "10", "00", "UN", "1"}}},
     {message("Aliquota nao carregada", 1)}},
    {"CancelaAnteriorCallsCancelaCupom", &TestActions::cancelaAnterior, {{"CancelaCupom", {63}}},
     {{"CancelaCupom", {"1", "OPERADOR"}}}, {message("Cancelamento de cupom inválido", 1)}},
    {"EstadoImpressora", &TestActions::estadoImpressora, {{"EstadoImpressora", {87}}},
     {{"EstadoImpressora", {}}}, {message("Falta Papel", 1)}},
    {"LeSensor", &TestActions::leSensor, {{"LeSensor", {82}}},
     {{"LeSensor", {"2"}}}, {message("Falta papel para autenticar documento", 1)}},
    {"CancelaItem", &TestActions::cancelaItem, {{"CancelaItem", {83}}},
     {{"CancelaItem", {kTwentySixDots, "001"}}}, {message("Não há item a descontar", 1)}},
    {"AcrescimoCupom", &TestActions::acrescimoCupom, {{"AcrescimoSubtotal", {88}}},
     {{"AcrescimoSubtotal", {"0", "Teste de Acrescimo", "001"}}},
     {message("Avréscimo no subtotal inválido", 1)}},
    {"CancelaCupomCallsCancelaVenda", &TestActions::cancelaCupom, {{"CancelaVenda", {85}}},
     {{"CancelaVenda", {"4"}}}, {message("Transação já cancelada", 1)}},
    {"DescontoItem", &TestActions::descontoItem, {{"DescontoItem", {43}}},
     {{"DescontoItem", {"0", "Teste de Desconto de Item", "001"}}},
     {message("Nao houve desconto anterior", 1)}},
    {"DescontoCupom", &TestActions::descontoCupom, {{"DescontoSubtotal", {89}}},
     {{"DescontoSubtotal", {"0", "Teste de Desconto de Item", "001"}}},
     {message("Desconto no subtotal inválido", 1)}},
    {"AvancaLinhas", &TestActions::avancaLinhas, {{"AvancaLinhas", {33}}},
     {{"AvancaLinhas", {"07"}}}, {message("Comando OK!", 1)}},

    // Rule A, then silent: the feed follows the box whatever the close said.
    {"FinalizaCupomAccepted", &TestActions::finalizaCupom,
     {{"FechaCupom", {33}}, {"AvancaLinhas", {33}}},
     {{"FechaCupom", {"OPERADOR"}}, {"AvancaLinhas", {"07"}}}, {message("Comando OK!", 1)}},
    {"FinalizaCupomRefusedStillFeeds", &TestActions::finalizaCupom,
     {{"FechaCupom", {54}}, {"AvancaLinhas", {8}}},
     {{"FechaCupom", {"OPERADOR"}}, {"AvancaLinhas", {"07"}}},
     {message("Não houve pagamento", 1)}},

    // Rule B: 33 at once shows the fixed text; anything else is tried again
    // and the second answer decoded.
    {"LeituraXAccepted", &TestActions::leituraX, {{"Relatorio_XZ", {33}}},
     {{"Relatorio_XZ", {"0"}}}, {message("Comando OK", 1)}},
    {"LeituraXZeroThenZero", &TestActions::leituraX, {{"Relatorio_XZ", {0, 0}}},
     {{"Relatorio_XZ", {"0"}}, {"Relatorio_XZ", {"0"}}}, {message("Comando OK!", 2)}},
    {"LeituraXZeroThenRefused", &TestActions::leituraX, {{"Relatorio_XZ", {0, 53}}},
     {{"Relatorio_XZ", {"0"}}, {"Relatorio_XZ", {"0"}}}, {message("Não começou venda", 2)}},
    {"LeituraXSecond33IsDecoded", &TestActions::leituraX, {{"Relatorio_XZ", {8, 33}}},
     {{"Relatorio_XZ", {"0"}}, {"Relatorio_XZ", {"0"}}}, {message("Comando OK!", 2)}},
    {"ReducaoZAccepted", &TestActions::reducaoZ, {{"Relatorio_XZ", {33}}},
     {{"Relatorio_XZ", {"1"}}}, {message("Comando OK", 1)}},
    {"ReducaoZDayClosed", &TestActions::reducaoZ, {{"Relatorio_XZ", {124, 124}}},
     {{"Relatorio_XZ", {"1"}}, {"Relatorio_XZ", {"1"}}}, {message("Dia fechado", 2)}},
    {"ImprimeCabecalhoAccepted", &TestActions::imprimeCabecalho, {{"ImprimeCabecalho", {33}}},
     {{"ImprimeCabecalho", {}}}, {message("Comando OK!", 1)}},
    {"ImprimeCabecalhoSecondWithoutText", &TestActions::imprimeCabecalho,
     {{"ImprimeCabecalho", {0, 30}}}, {{"ImprimeCabecalho", {}}, {"ImprimeCabecalho", {}}},
     {message("", 2)}},
    {"AbreGavetaAccepted", &TestActions::abreGaveta, {{"AbreGaveta", {33}}},
     {{"AbreGaveta", {}}}, {message("Comando OK!", 1)}},
    {"AbreGavetaOffline", &TestActions::abreGaveta, {{"AbreGaveta", {8, 8}}},
     {{"AbreGaveta", {}}, {"AbreGaveta", {}}},
     {message("Impressora fora de linha, desligada ou desconectada.", 2)}},

    // Rule C: every call made and shown in turn. A code without a text
    // shows an empty box, not the previous call's message.
    {"CargaAliquota", &TestActions::cargaAliquota, {{"CargaAliquota", {33, 106}}},
     {{"CargaAliquota", {"01", "1200"}}, {"CargaAliquota", {"02", "1700"}}},
     {message("Comando OK!", 1), message("Valor da alíquota inválido", 2)}},
    {"CargaAliquotaSecondWithoutText", &TestActions::cargaAliquota, {{"CargaAliquota", {33, 30}}},
     {{"CargaAliquota", {"01", "1200"}}, {"CargaAliquota", {"02", "1700"}}},
     {message("Comando OK!", 1), message("", 2)}},
    {"CargaAliquotaFirstWithoutText", &TestActions::cargaAliquota, {{"CargaAliquota", {-1, 36}}},
     {{"CargaAliquota", {"01", "1200"}}, {"CargaAliquota", {"02", "1700"}}},
     {message("", 1), message("Aliquota nao carregada", 2)}},
    {"CargaFormaPgto", &TestActions::cargaFormaPagamento,
     {{"FormaPagamento", {33, 94, 46, 95, 33}}},
     {{"FormaPagamento", {"01", "CHEQUE"}},
      {"FormaPagamento", {"02", "CHEQUE-PRE"}},
      {"FormaPagamento", {"03", "CARTAO"}},
      {"FormaPagamento", {"04", "CREDIARIO"}},
      {"FormaPagamento", {"05", "CONVENIO"}}},
     {message("Comando OK!", 1), message("Forma de pagamento indisponível", 2), message("", 3),
      message("Troca de forma de pagamento apenas após fechamento", 4),
      message("Comando OK!", 5)}},

    // Rule D: the decoded read, then the buffer, whatever the code.
    {"NumeroCupom", &TestActions::numeroCupom, {{"LeRegistrador", {33}}},
     {readCouponNumber()}, {message("Comando OK!", 1), shownRegister("000123", 1)},
     std::string("000123\0", 7)},
    {"NumeroCupomShortTextBeforeOldSpaces", &TestActions::numeroCupom,
     {{"LeRegistrador", {33}}}, {readCouponNumber()},
     {message("Comando OK!", 1), shownRegister("12", 1)}, std::string("12\0", 3)},
    {"NumeroCupomNothingWritten", &TestActions::numeroCupom, {{"LeRegistrador", {80}}},
     {readCouponNumber()}, {message("Registrador inválido", 1), shownRegister(kSpaces, 1)}},
    {"NumeroCupomNoNulWritten", &TestActions::numeroCupom, {{"LeRegistrador", {33}}},
     {readCouponNumber()}, {message("Comando OK!", 1), shownRegister(kAlphabet, 1)},
     kAlphabet},

    // Rule E: the read's code is ignored; the receipt gets the buffer.
    {"EmiteVinculado", &TestActions::emiteVinculado,
     {{"LeRegistrador", {80}}, {"EmiteVinculado", {33}}},
     {readCouponNumber(), {"EmiteVinculado", {"000042", "01"}}}, {message("Comando OK!", 2)},
     std::string("000042\0", 7)},
    {"EmiteVinculadoNothingWritten", &TestActions::emiteVinculado,
     {{"EmiteVinculado", {105}}}, {readCouponNumber(), {"EmiteVinculado", {kSpaces, "01"}}},
     {message("Vinculado não encontrado", 2)}},
    {"EmiteVinculadoNoNulWritten", &TestActions::emiteVinculado, {{"EmiteVinculado", {33}}},
     {readCouponNumber(), {"EmiteVinculado", {kAlphabet, "01"}}}, {message("Comando OK!", 2)},
     kAlphabet},

    // A fault ends the action at that call: no later call, no later box.
    {"FaultInFechaCupom", &TestActions::finalizaCupom, {}, {{"FechaCupom", {"OPERADOR"}}}, {},
     std::nullopt, 1},
    {"FaultInAvancaLinhasAfterTheBox", &TestActions::finalizaCupom, {{"FechaCupom", {33}}},
     {{"FechaCupom", {"OPERADOR"}}, {"AvancaLinhas", {"07"}}}, {message("Comando OK!", 1)},
     std::nullopt, 2},
    {"FaultInFirstLeituraX", &TestActions::leituraX, {}, {{"Relatorio_XZ", {"0"}}}, {},
     std::nullopt, 1},
    {"FaultInSecondLeituraX", &TestActions::leituraX, {{"Relatorio_XZ", {0}}},
     {{"Relatorio_XZ", {"0"}}, {"Relatorio_XZ", {"0"}}}, {}, std::nullopt, 2},
    {"FaultInSecondCargaAliquota", &TestActions::cargaAliquota, {{"CargaAliquota", {33}}},
     {{"CargaAliquota", {"01", "1200"}}, {"CargaAliquota", {"02", "1700"}}},
     {message("Comando OK!", 1)}, std::nullopt, 2},
    {"FaultInNumeroCupomShowsNoBuffer", &TestActions::numeroCupom, {}, {readCouponNumber()}, {},
     std::nullopt, 1},
    {"FaultInReadStopsEmiteVinculado", &TestActions::emiteVinculado, {}, {readCouponNumber()},
     {}, std::nullopt, 1},
};

class ActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionTest, MakesItsCallsAndShowsItsBoxes)
{
    const ActionCase &c = GetParam();
    RecordingDriver driver;
    driver.codes = c.codes;
    driver.registerBytes = c.registerBytes;
    driver.faultAtCall = c.faultAtCall;
    RecordingView view(driver);
    TestActions actions(driver, view);

    if (c.faultAtCall)
        EXPECT_THROW((actions.*c.action)(), fiscal::DriverFault);
    else
        (actions.*c.action)();

    EXPECT_EQ(driver.calls, c.calls);
    EXPECT_EQ(view.boxes, c.boxes);
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ActionCase> &info) {
                             return std::string(info.param.name);
                         });

// One buffer serves every read; each read starts from 25 spaces again, so
// nothing of an earlier, longer register survives into the next one.
TEST(RegisterBufferTest, EveryReadStartsFresh)
{
    RecordingDriver driver;
    RecordingView view(driver);
    TestActions actions(driver, view);

    driver.registerBytes = kAlphabet;
    actions.numeroCupom();
    driver.registerBytes.reset();
    actions.emiteVinculado();
    actions.numeroCupom();

    ASSERT_EQ(driver.calls.size(), 4u);
    EXPECT_EQ(driver.calls[1], readCouponNumber());
    EXPECT_EQ(driver.calls[2], (Call{"EmiteVinculado", {kSpaces, "01"}}));
    EXPECT_EQ(driver.calls[3], readCouponNumber());
    EXPECT_EQ(view.boxes.back(), shownRegister(kSpaces, 4));
}

// The read writes into the program-wide buffer and the linked receipt is
// handed that same memory, not a copy.
TEST(RegisterBufferTest, ReadAndReceiptUseTheProgramWideBuffer)
{
    RecordingDriver driver;
    RecordingView view(driver);
    TestActions actions(driver, view);

    actions.numeroCupom();
    actions.emiteVinculado();

    const std::vector<const char *> buffer(2, kesta::BufferRegistrador.data());
    EXPECT_EQ(driver.destinations, buffer);
    EXPECT_EQ(driver.coupons, std::vector<const char *>{kesta::BufferRegistrador.data()});
}

}  // namespace
