// The parameter-command face: the walkthrough's whole sale, each kind of
// refusal with its own code, the journal, the script and injected faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <vector>

#include "dllq7.h"
#include "driverenv.h"
#include "faultguard.h"
#include "paper.h"
#include "q7face.h"
#include "q7global.h"

namespace {

using vprinter::centred;
using vprinter::spread;
using vprinter::test::inOrder;

struct Param {
    const char *name;
    const char *value;
    int32_t type;
};
using Params = std::vector<Param>;

// The walkthrough's start-up field values.
const Params kConsumer = {{"NomeConsumidor", "Teste de venda com TEF", 7},
                          {"EnderecoConsumidor", "Teste", 7},
                          {"IdConsumidor", "99.999.999/9999-99", 7}};
const Params kItem = {{"CodAliquota", "00", 4},     {"CodProduto", "001", 7},
                      {"NomeProduto", "Produto Teste", 7}, {"PrecoUnitario", "0,05", 6},
                      {"Quantidade", "01", 6},      {"Unidade", "UN", 7}};
const Params kPayment = {{"CodMeioPagamento", "01", 4},
                         {"NomeMeioPagamento", "CARTAO", 7},
                         {"Valor", "0,05", 6}};
const Params kClosing = {{"Operador", "Teste", 7}, {"TextoPromocional", "Teste venda TEF", 7}};
const Params kFeed = {{"Avanco", "200", 4}};
const Params kReceipt = {{"COO", nullptr, 100}, {"NumParcelas", nullptr, 10}, {"Valor", nullptr, 6}};
const char *const kReceiptTitle = "      COMPROVANTE DE PAGAMENTO COM CARTAO";
const char *const kFreeLine = "            Imprime Linhas Livres";

Params with(Params params, const Param &changed)
{
    for (Param &p : params)
        if (std::string_view(p.name) == changed.name)
            p = changed;
    return params;
}

Params without(Params params, std::string_view name)
{
    std::erase_if(params, [&](const Param &p) { return p.name == name; });
    return params;
}

int32_t command(const char *name, const Params &params)
{
    DLLQ7_LimpaParams(0);
    for (const Param &p : params)
        EXPECT_EQ(DLLQ7_AdicionaParam(0, p.name, p.value, p.type), DLLQ7_OK) << p.name;
    return DLLQ7_ExecutaComando(0, name);
}

// How far into the walkthrough a case starts.
enum class Stage { NotConnected, Connected, CouponOpen, ItemSold, Paid, Closed, ReceiptOpen };

void walkTo(Stage stage)
{
    if (stage == Stage::NotConnected)
        return;
    ASSERT_GE(DLLQ7_IniciaDriver("COM1"), 0);
    const std::pair<const char *, const Params *> steps[] = {
        {"AbreCupomFiscal", &kConsumer}, {"VendeItem", &kItem},  {"PagaCupom", &kPayment},
        {"EncerraDocumento", &kClosing}, {"AbreCreditoDebito", &kReceipt}};
    for (int i = 0; i < static_cast<int>(stage) - 1; ++i)
        ASSERT_EQ(command(steps[i].first, *steps[i].second), DLLQ7_OK) << steps[i].first;
}

struct PrinterSnapshot {
    vprinter::DocState state;
    int coo;
    vprinter::Cents subtotal, paid, grandTotal;
    std::size_t tapeLines;
    bool operator==(const PrinterSnapshot &) const = default;
};

class DllQ7 : public ::testing::Test {
protected:
    void SetUp() override { dllq7::resetForTests(); }
    void TearDown() override { dllq7::resetForTests(); }

    PrinterSnapshot snapshot() const
    {
        const auto &p = dllq7::face().printer();
        return {p.state(), p.coo(), p.subtotal(), p.paid(), p.grandTotal(), files.tape().size()};
    }

    vprinter::test::DriverFiles files;
};

TEST_F(DllQ7, WalkthroughWithStartValuesSucceedsAndPrintsACoupon)
{
    const int32_t handle = DLLQ7_IniciaDriver("COM1");
    ASSERT_GE(handle, 0);
    EXPECT_EQ(command("AbreCupomFiscal", kConsumer), DLLQ7_OK);
    EXPECT_EQ(command("VendeItem", kItem), DLLQ7_OK);
    EXPECT_EQ(command("PagaCupom", kPayment), DLLQ7_OK);
    EXPECT_EQ(command("EncerraDocumento", kClosing), DLLQ7_OK);
    EXPECT_EQ(command("AvancaPapel", kFeed), DLLQ7_OK);
    EXPECT_EQ(command("AbreCreditoDebito", kReceipt), DLLQ7_OK);
    EXPECT_EQ(command("ImprimeTexto", {{"TextoLivre", kReceiptTitle, 7}}), DLLQ7_OK);
    DLLQ7_LimpaParams(0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(DLLQ7_AdicionaParam(0, "TextoLivre", kFreeLine, 7), DLLQ7_OK);
        EXPECT_EQ(DLLQ7_ExecutaComando(0, "ImprimeTexto"), DLLQ7_OK);
    }
    EXPECT_EQ(command("EncerraDocumento", kClosing), DLLQ7_OK);
    EXPECT_EQ(DLLQ7_EncerraDriver(handle), DLLQ7_OK);

    const auto tape = files.tape();
    EXPECT_TRUE(inOrder(tape, {
        centred("IMPRESSORA FISCAL VIRTUAL"),
        "COO: 000001",
        "CPF/CNPJ CONSUMIDOR: 99.999.999/9999-99",
        "NOME: Teste de venda com TEF",
        "END: Teste",
        centred("CUPOM FISCAL"),
        "001 001 Produto Teste",
        spread("    1,000 UN x 0,05 I", "0,05"),
        spread("TOTAL R$", "0,05"),
        spread("CARTAO", "0,05"),
        spread("TROCO R$", "0,00"),
        "OPERADOR: Teste",
        "Teste venda TEF",
        std::string(48, '='),
        centred("COMPROVANTE DE CREDITO OU DEBITO"),
        "COO DO CUPOM: 000001",
        spread("VALOR R$", "0,05"),
        "PARCELAS: 1",
        kReceiptTitle,
        kFreeLine, kFreeLine, kFreeLine, kFreeLine,
        "OPERADOR: Teste",
        "Teste venda TEF",
        std::string(48, '='),
    }));
    EXPECT_EQ(std::count(tape.begin(), tape.end(), kFreeLine), 4);
    // The feed: 200 blank lines straight after the closed coupon.
    const auto firstBlank = std::find(tape.begin(), tape.end(), "");
    ASSERT_NE(firstBlank, tape.end());
    EXPECT_EQ(*(firstBlank - 1), std::string(48, '='));
    EXPECT_EQ(std::count(tape.begin(), tape.end(), ""), 200);
    EXPECT_TRUE(std::all_of(firstBlank, firstBlank + 200, [](const auto &l) { return l.empty(); }));
    for (const auto &line : tape)
        EXPECT_LE(line.size(), 48u) << line;

    const auto &printer = dllq7::face().printer();
    EXPECT_EQ(printer.grandTotal(), 5);
    EXPECT_EQ(printer.state(), vprinter::DocState::NoDocument);
}

struct Row {
    const char *name;
    Stage stage;
    const char *command;
    Params params;
    int32_t expected;
};

class DllQ7Refusals : public DllQ7, public ::testing::WithParamInterface<Row> {};

TEST_P(DllQ7Refusals, DistinctCodeAndNothingChanges)
{
    walkTo(GetParam().stage);
    const PrinterSnapshot before = snapshot();
    EXPECT_EQ(command(GetParam().command, GetParam().params), GetParam().expected);
    EXPECT_EQ(snapshot(), before);
}

const Row kRows[] = {
    {"before_connect", Stage::NotConnected, "AbreCupomFiscal", kConsumer, DLLQ7_E_NOT_CONNECTED},
    {"unknown_command", Stage::Connected, "AbreGaveta", {}, DLLQ7_E_UNKNOWN_COMMAND},
    {"null_command", Stage::Connected, nullptr, {}, DLLQ7_E_UNKNOWN_COMMAND},
    {"sell_before_open", Stage::Connected, "VendeItem", kItem, DLLQ7_E_SEQUENCE},
    {"open_twice", Stage::CouponOpen, "AbreCupomFiscal", kConsumer, DLLQ7_E_SEQUENCE},
    {"pay_before_sale", Stage::CouponOpen, "PagaCupom", kPayment, DLLQ7_E_SEQUENCE},
    {"close_unpaid", Stage::ItemSold, "EncerraDocumento", kClosing, DLLQ7_E_SEQUENCE},
    {"sell_after_paid", Stage::Paid, "VendeItem", kItem, DLLQ7_E_SEQUENCE},
    {"receipt_in_coupon", Stage::Paid, "AbreCreditoDebito", kReceipt, DLLQ7_E_SEQUENCE},
    {"text_outside_receipt", Stage::Closed, "ImprimeTexto", {{"TextoLivre", "x", 7}},
     DLLQ7_E_SEQUENCE},
    {"price_absent", Stage::CouponOpen, "VendeItem", without(kItem, "PrecoUnitario"),
     DLLQ7_E_MISSING_PARAM},
    {"price_null", Stage::CouponOpen, "VendeItem", with(kItem, {"PrecoUnitario", nullptr, 6}),
     DLLQ7_E_MISSING_PARAM},
    {"payment_name_null", Stage::ItemSold, "PagaCupom",
     with(kPayment, {"NomeMeioPagamento", nullptr, 7}), DLLQ7_E_MISSING_PARAM},
    {"feed_null", Stage::Connected, "AvancaPapel", {{"Avanco", nullptr, 4}},
     DLLQ7_E_MISSING_PARAM},
    {"text_null", Stage::ReceiptOpen, "ImprimeTexto", {{"TextoLivre", nullptr, 7}},
     DLLQ7_E_MISSING_PARAM},
    {"price_with_dot", Stage::CouponOpen, "VendeItem", with(kItem, {"PrecoUnitario", "0.05", 6}),
     DLLQ7_E_BAD_VALUE},
    {"quantity_four_places", Stage::CouponOpen, "VendeItem",
     with(kItem, {"Quantidade", "1,0001", 6}), DLLQ7_E_BAD_VALUE},
    {"rate_not_loaded", Stage::CouponOpen, "VendeItem", with(kItem, {"CodAliquota", "01", 4}),
     DLLQ7_E_BAD_VALUE},
    {"zero_price", Stage::CouponOpen, "VendeItem", with(kItem, {"PrecoUnitario", "0,00", 6}),
     DLLQ7_E_BAD_VALUE},
    {"payment_in_words", Stage::ItemSold, "PagaCupom", with(kPayment, {"Valor", "cinco", 6}),
     DLLQ7_E_BAD_VALUE},
    {"feed_negative", Stage::Connected, "AvancaPapel", {{"Avanco", "-1", 4}}, DLLQ7_E_BAD_VALUE},
    {"feed_too_long", Stage::Connected, "AvancaPapel", {{"Avanco", "1000", 4}}, DLLQ7_E_BAD_VALUE},
    {"receipt_other_coupon", Stage::Closed, "AbreCreditoDebito", with(kReceipt, {"COO", "2", 100}),
     DLLQ7_E_BAD_VALUE},
    {"receipt_above_card_payment", Stage::Closed, "AbreCreditoDebito",
     with(kReceipt, {"Valor", "0,06", 6}), DLLQ7_E_BAD_VALUE},
    {"receipt_no_installments", Stage::Closed, "AbreCreditoDebito",
     with(kReceipt, {"NumParcelas", "0", 10}), DLLQ7_E_BAD_VALUE},
};

INSTANTIATE_TEST_SUITE_P(Face, DllQ7Refusals, ::testing::ValuesIn(kRows),
                         [](const auto &info) { return std::string(info.param.name); });

struct MalformedRow {
    const char *label;
    const char *name;
    int32_t type;
};

class DllQ7Malformed : public DllQ7, public ::testing::WithParamInterface<MalformedRow> {};

// A malformed parameter is not added: the receipt's "Valor" keeps its default.
TEST_P(DllQ7Malformed, IsRefusedAndNotAdded)
{
    walkTo(Stage::Closed);
    DLLQ7_LimpaParams(0);
    EXPECT_EQ(DLLQ7_AdicionaParam(0, GetParam().name, "0,01", GetParam().type),
              DLLQ7_E_MALFORMED_PARAM);
    EXPECT_EQ(DLLQ7_ExecutaComando(0, "AbreCreditoDebito"), DLLQ7_OK);
    EXPECT_TRUE(inOrder(files.tape(), {spread("VALOR R$", "0,05")}));
}

INSTANTIATE_TEST_SUITE_P(Face, DllQ7Malformed,
                         ::testing::Values(MalformedRow{"text_type", "Valor", 7},
                                           MalformedRow{"integer_type", "Valor", 4},
                                           MalformedRow{"unknown_name", "Valr", 6},
                                           MalformedRow{"null_name", nullptr, 6},
                                           MalformedRow{"empty_name", "", 6}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(DllQ7, ParameterAddedAgainReplacesTheEarlierValue)
{
    walkTo(Stage::CouponOpen);
    EXPECT_EQ(command("VendeItem", with(kItem, {"PrecoUnitario", "0,10", 6})), DLLQ7_OK);
    DLLQ7_LimpaParams(0);
    for (const Param &p : kItem)
        DLLQ7_AdicionaParam(0, p.name, p.value, p.type);
    DLLQ7_AdicionaParam(0, "PrecoUnitario", "0,20", 6);
    EXPECT_EQ(DLLQ7_ExecutaComando(0, "VendeItem"), DLLQ7_OK);
    EXPECT_EQ(dllq7::face().printer().subtotal(), 30);
    DLLQ7_AdicionaParam(0, "PrecoUnitario", nullptr, 6);
    EXPECT_EQ(DLLQ7_ExecutaComando(0, "VendeItem"), DLLQ7_E_MISSING_PARAM);
}

TEST_F(DllQ7, ConnectAcceptsComPortsOnly)
{
    struct PortRow {
        const char *port;
        bool good;
    };
    for (const PortRow &row : {PortRow{"COM1", true}, PortRow{"COM9", true},
                               PortRow{nullptr, false}, PortRow{"", false}, PortRow{"COM0", false},
                               PortRow{"COM10", false}, PortRow{"LPT1", false},
                               PortRow{"COM1 ", false}}) {
        const int32_t result = DLLQ7_IniciaDriver(row.port);
        if (row.good) {
            EXPECT_GE(result, 0) << row.port;
        } else {
            EXPECT_EQ(result, DLLQ7_E_PORT) << (row.port ? row.port : "null");
        }
    }
}

TEST_F(DllQ7, CloseNeedsTheOpenHandleAndEndsCommands)
{
    EXPECT_EQ(DLLQ7_EncerraDriver(0), DLLQ7_E_HANDLE);
    const int32_t handle = DLLQ7_IniciaDriver("COM1");
    ASSERT_GE(handle, 0);
    EXPECT_EQ(command("AbreCupomFiscal", kConsumer), DLLQ7_OK);
    EXPECT_EQ(DLLQ7_EncerraDriver(-1), DLLQ7_E_HANDLE);
    EXPECT_EQ(DLLQ7_EncerraDriver(handle), DLLQ7_OK);
    EXPECT_EQ(DLLQ7_EncerraDriver(handle), DLLQ7_E_HANDLE);
    EXPECT_EQ(command("VendeItem", kItem), DLLQ7_E_NOT_CONNECTED);
    // The printer keeps its open coupon across connections.
    ASSERT_GE(DLLQ7_IniciaDriver("COM2"), 0);
    EXPECT_EQ(command("VendeItem", kItem), DLLQ7_OK);
}

TEST_F(DllQ7, OfflineSettingFailsEveryConnect)
{
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_OFFLINE", "1");
    dllq7::resetForTests();
    EXPECT_EQ(DLLQ7_IniciaDriver("COM1"), DLLQ7_E_OFFLINE);
    EXPECT_EQ(DLLQ7_IniciaDriver(nullptr), DLLQ7_E_PORT);
    EXPECT_EQ(command("AbreCupomFiscal", kConsumer), DLLQ7_E_NOT_CONNECTED);
}

TEST(DllQ7CardRule, CardPaymentsAreNamedCartao)
{
    struct NameRow {
        const char *name;
        bool card;
    };
    for (const NameRow &row : {NameRow{"CARTAO", true}, NameRow{"cartao", true},
                               NameRow{"Cart\xE3o de cr\xE9" "dito", true},
                               NameRow{"CART\xC3O", true}, NameRow{"DINHEIRO", false},
                               NameRow{"CHEQUE", false}, NameRow{"CARTA", false}})
        EXPECT_EQ(dllq7::isCardPayment(row.name), row.card) << row.name;
}

TEST_F(DllQ7, CashPaidCouponHasNoCardReceipt)
{
    walkTo(Stage::ItemSold);
    ASSERT_EQ(command("PagaCupom", with(kPayment, {"NomeMeioPagamento", "DINHEIRO", 7})),
              DLLQ7_OK);
    ASSERT_EQ(command("EncerraDocumento", kClosing), DLLQ7_OK);
    EXPECT_EQ(command("AbreCreditoDebito", kReceipt), DLLQ7_E_BAD_VALUE);
}

TEST_F(DllQ7, JournalHasOneExactLinePerCall)
{
    DLLQ7_IniciaDriver("COM1");
    DLLQ7_LimpaParams(0);
    DLLQ7_AdicionaParam(0, "NomeConsumidor", "Jos\xE9 \"Z\" C:\\", 7);
    DLLQ7_AdicionaParam(0, "IdConsumidor", nullptr, 7);
    DLLQ7_AdicionaParam(0, "TextoLivre", "a\nb", 7);
    DLLQ7_AdicionaParam(0, "Valor", "1", 7);
    DLLQ7_ExecutaComando(0, "AbreCupomFiscal");
    DLLQ7_EncerraDriver(7);

    EXPECT_EQ(files.journal(), (std::vector<std::string>{
        R"(DLLQ7_IniciaDriver("COM1") = 1)",
        R"(DLLQ7_LimpaParams(0) = 0)",
        R"(DLLQ7_AdicionaParam(0, "NomeConsumidor", "José \"Z\" C:\\", 7) = 0)",
        R"(DLLQ7_AdicionaParam(0, "IdConsumidor", null, 7) = 0)",
        R"(DLLQ7_AdicionaParam(0, "TextoLivre", "a\x0Ab", 7) = 0)",
        R"(DLLQ7_AdicionaParam(0, "Valor", "1", 7) = -8)",
        // The header is all that printed.
        R"(DLLQ7_ExecutaComando(0, "AbreCupomFiscal") = 0 [)" +
            vprinter::test::tapeNote(0, files.tapeBytes()) + "]",
        R"(DLLQ7_EncerraDriver(7) = -3)",
    }));
}

TEST_F(DllQ7, ScriptedCodesComeFirstThenTheDriverAgain)
{
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_SCRIPT",
                                   "DLLQ7_IniciaDriver=5;DLLQ7_ExecutaComando=-6");
    dllq7::resetForTests();
    EXPECT_EQ(DLLQ7_IniciaDriver("COM1"), 5);
    EXPECT_EQ(command("AbreCupomFiscal", kConsumer), -6);
    // The scripted connect connected nothing.
    EXPECT_EQ(command("AbreCupomFiscal", kConsumer), DLLQ7_E_NOT_CONNECTED);
    EXPECT_TRUE(files.tape().empty());
    const auto journal = files.journal();
    EXPECT_EQ(journal.front(), R"(DLLQ7_IniciaDriver("COM1") = 5 (scripted))");
    EXPECT_TRUE(inOrder(journal, {R"(DLLQ7_ExecutaComando(0, "AbreCupomFiscal") = -6 (scripted))",
                                  R"(DLLQ7_ExecutaComando(0, "AbreCupomFiscal") = -4)"}));
}

TEST_F(DllQ7, FaultIsJournalledThenCaughtByTheHostsGuard)
{
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_FAULT", "DLLQ7_ExecutaComando");
    dllq7::resetForTests();
    const auto tapeBefore = files.tape().size();
    EXPECT_THROW(fiscal::guardedCall("DLLQ7_ExecutaComando", &DLLQ7_ExecutaComando, 0,
                                     "AbreCupomFiscal"),
                 fiscal::DriverFault);
    EXPECT_EQ(files.journal().back(), R"(DLLQ7_ExecutaComando(0, "AbreCupomFiscal") = fault)");
    EXPECT_EQ(files.tape().size(), tapeBefore);
    EXPECT_EQ(DLLQ7_IniciaDriver("COM1"), 1) << "other functions still work";
}

using DllQ7DeathTest = DllQ7;

TEST_F(DllQ7DeathTest, FaultSettingRaisesARealAccessFault)
{
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_FAULT",
                                   "DLLQ7_AdicionaParam,DLLQ7_IniciaDriver");
    dllq7::resetForTests();
    auto call = [](auto fn) {
        std::signal(SIGSEGV, SIG_DFL);  // whatever a sanitizer installed
        fn();
    };
    EXPECT_EXIT(call([] { DLLQ7_IniciaDriver("COM1"); }), vprinter::test::diedOfAccessFault(),
                "");
    EXPECT_EXIT(call([] { DLLQ7_AdicionaParam(0, "Valor", "1", 6); }),
                vprinter::test::diedOfAccessFault(), "");
    EXPECT_EQ(DLLQ7_LimpaParams(0), DLLQ7_OK);
}

}  // namespace
