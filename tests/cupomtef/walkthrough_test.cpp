// The steps' call sequences against a recording driver and a fake window.
// Driver calls and what the steps ask of the window share one log, so the
// order between them is checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "faultguard.h"
#include "recordingdriver.h"
#include "walkthrough.h"

namespace {

using cupomtef::test::Log;
using cupomtef::test::RecordingDriver;

using Step = void (Walkthrough::*)();

// Cases print as their names.
template <class Case>
    requires requires(const Case &c) { c.name; }
// One template serves every case struct below that has a name. GoogleTest finds it because the
// structs live in the same namespace.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

// The window with its start-up field texts, already in Windows-1252.
class FakeView : public WalkthroughView {
public:
    explicit FakeView(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    // const, yet it writes to the log: the method leaves the pointer alone and changes only what
    // it points to. Logging the read lets a test see when a step fetches a field, not just what it
    // got.
    std::optional<std::string> fieldText(std::string_view field) const override
    {
        m_log->push_back("read " + std::string(field));
        // at() throws for a name that is not in the map, so a step that asks for an unexpected
        // field fails its test and does not pass as an empty one.
        return fields.at(std::string(field));
    }
    void showMessage(std::string_view text) override
    {
        m_log->push_back("message " + std::string(text));
    }
    // The steps leave faults to their caller: a fault box here is a fault.
    void showFault(std::string_view text) override
    {
        m_log->push_back("fault " + std::string(text));
    }
    void switchIndicatorOn() override { m_log->push_back("indicator ON"); }
    void switchIndicatorOff() override { m_log->push_back("indicator OFF"); }

    // Public so that a test can replace a text before it runs a step. Edit17, Edit18 and Edit20
    // have no text, which the steps turn into null values. There is no Edit19.
    std::map<std::string, std::optional<std::string>> fields = {
        {"Edit1", "COM1"},
        {"Edit2", "Teste de venda com TEF"},
        {"Edit3", "Teste"},
        {"Edit4", "99.999.999/9999-99"},
        {"Edit5", "00"},
        {"Edit6", "001"},
        {"Edit7", "Produto Teste"},
        {"Edit8", "0,05"},
        {"Edit9", "01"},
        {"Edit10", "UN"},
        {"Edit11", "01"},
        {"Edit12", "CARTAO"},
        {"Edit13", "0,05"},
        {"Edit14", "Teste"},
        {"Edit15", "Teste venda TEF"},
        {"Edit16", "200"},
        {"Edit17", std::nullopt},
        {"Edit18", std::nullopt},
        {"Edit20", std::nullopt},
    };

private:
    std::shared_ptr<Log> m_log;
};

// Each test gets a fresh set of these objects, so handles, field texts and log lines do not carry
// over from one test to the next.
class WalkthroughTest : public ::testing::Test {
protected:
    // Must be declared before the driver and the view: members are built in the order they are
    // declared, and both take their share of this one log. The steps come last because they are
    // given the other two.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    RecordingDriver driver{log};
    FakeView view{log};
    Walkthrough steps{driver, view};
};

// ---- every step on its own, with the start-up field texts -----------------

struct StepCase {
    const char *name;
    Step step;
    Log calls;
};

// Has to stand above kStepCases, which copies it twice: objects in one source file are initialised
// from top to bottom, so a table placed earlier would copy a list that is not built yet.
const Log kCloseDocument = {
    "LimpaParams(0)",
    "read Edit14",
    R"(AdicionaParam(0, "Operador", "Teste", 7))",
    "read Edit15",
    R"(AdicionaParam(0, "TextoPromocional", "Teste venda TEF", 7))",
    R"(ExecutaComando(0, "EncerraDocumento"))",
};

// Each field is read right before its parameter is added, not all of them up front, and the lists
// pin that down: "read Edit3" comes after the NomeConsumidor line. The last number in an
// AdicionaParam line is the type argument the step passes, and it is compared as strictly as the
// texts.
const StepCase kStepCases[] = {
    {"Connect", &Walkthrough::connect,
     {"read Edit1", R"(IniciaDriver("COM1"))", "indicator ON"}},
    {"CloseBeforeAnyConnectPassesZero", &Walkthrough::close,
     {"EncerraDriver(0)", "message Conexão Encerrada", "indicator OFF"}},
    {"OpenCoupon", &Walkthrough::openCoupon,
     {
         "LimpaParams(0)",
         "read Edit2",
         R"(AdicionaParam(0, "NomeConsumidor", "Teste de venda com TEF", 7))",
         "read Edit3",
         R"(AdicionaParam(0, "EnderecoConsumidor", "Teste", 7))",
         "read Edit4",
         R"(AdicionaParam(0, "IdConsumidor", "99.999.999/9999-99", 7))",
         R"(ExecutaComando(0, "AbreCupomFiscal"))",
     }},
    {"SellItem", &Walkthrough::sellItem,
     {
         "LimpaParams(0)",
         "read Edit5",
         R"(AdicionaParam(0, "CodAliquota", "00", 4))",
         "read Edit6",
         R"(AdicionaParam(0, "CodProduto", "001", 7))",
         "read Edit7",
         R"(AdicionaParam(0, "NomeProduto", "Produto Teste", 7))",
         "read Edit8",
         R"(AdicionaParam(0, "PrecoUnitario", "0,05", 6))",
         "read Edit9",
         R"(AdicionaParam(0, "Quantidade", "01", 6))",
         "read Edit10",
         R"(AdicionaParam(0, "Unidade", "UN", 7))",
         R"(ExecutaComando(0, "VendeItem"))",
     }},
    {"Pay", &Walkthrough::pay,
     {
         "LimpaParams(0)",
         "read Edit11",
         R"(AdicionaParam(0, "CodMeioPagamento", "01", 4))",
         "read Edit12",
         R"(AdicionaParam(0, "NomeMeioPagamento", "CARTAO", 7))",
         "read Edit13",
         R"(AdicionaParam(0, "Valor", "0,05", 6))",
         R"(ExecutaComando(0, "PagaCupom"))",
     }},
    {"CloseCoupon", &Walkthrough::closeCoupon, kCloseDocument},
    {"FeedPaper", &Walkthrough::feedPaper,
     {
         "LimpaParams(0)",
         "read Edit16",
         R"(AdicionaParam(0, "Avanco", "200", 4))",
         R"(ExecutaComando(0, "AvancaPapel"))",
     }},
    // Group 6 starts empty: three null values.
    {"OpenCardReceiptWithEmptyFieldsSendsNulls", &Walkthrough::openCardReceipt,
     {
         "LimpaParams(0)",
         "read Edit17",
         R"(AdicionaParam(0, "COO", null, 100))",
         "read Edit18",
         R"(AdicionaParam(0, "NumParcelas", null, 10))",
         "read Edit20",
         R"(AdicionaParam(0, "Valor", null, 6))",
         R"(ExecutaComando(0, "AbreCreditoDebito"))",
     }},
    // Two list clears, five prints; the four free lines pile up in one list.
    {"PrintReceiptLines", &Walkthrough::printReceiptLines,
     {
         "LimpaParams(0)",
         R"(AdicionaParam(0, "TextoLivre", "      COMPROVANTE DE PAGAMENTO COM CARTAO", 7))",
         R"(ExecutaComando(0, "ImprimeTexto"))",
         "LimpaParams(0)",
         R"(AdicionaParam(0, "TextoLivre", "            Imprime Linhas Livres", 7))",
         R"(ExecutaComando(0, "ImprimeTexto"))",
         R"(AdicionaParam(0, "TextoLivre", "            Imprime Linhas Livres", 7))",
         R"(ExecutaComando(0, "ImprimeTexto"))",
         R"(AdicionaParam(0, "TextoLivre", "            Imprime Linhas Livres", 7))",
         R"(ExecutaComando(0, "ImprimeTexto"))",
         R"(AdicionaParam(0, "TextoLivre", "            Imprime Linhas Livres", 7))",
         R"(ExecutaComando(0, "ImprimeTexto"))",
     }},
    // Same calls as the coupon's close, from group 5's fields.
    {"CloseCardReceipt", &Walkthrough::closeCardReceipt, kCloseDocument},
};

class EachStep : public WalkthroughTest, public ::testing::WithParamInterface<StepCase> {};

// Also the commands-before-connect case: nothing but the step has run, and
// the leading argument is 0 throughout.
TEST_P(EachStep, SendsItsCallsInOrder)
{
    (steps.*GetParam().step)();
    // Compares the whole log, so a call too many, one missing or two swapped all fail, window
    // requests included.
    EXPECT_EQ(*log, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Walkthrough, EachStep, ::testing::ValuesIn(kStepCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- the connection: results, messages, indicator, stored values ----------

struct ConnectionCase {
    const char *name;
    // One answer for each connect among the steps, used from the front.
    std::vector<std::int32_t> connectResults;
    std::int32_t closeResult;
    // Run in this order on one Walkthrough, so a later step sees what the earlier ones stored.
    std::vector<Step> steps;
    Log calls;
    // The stored values expected after the last step, not after each one.
    std::int32_t handleDriver;
    std::int32_t retornoEncerra;
};

// The sign decides: 0 and 41 count as success, -1 and -2 as failure. The result is stored either
// way, so the next close hands over whatever the last connect returned. In
// SecondConnectReplacesTheFirst, 3 is overwritten by 9 with no close in between, and only
// EncerraDriver(9) follows. Closing does not reset the handle either: it is still 9 at the end.
const ConnectionCase kConnectionCases[] = {
    {"ZeroIsSuccess", {0}, 0, {&Walkthrough::connect},
     {"read Edit1", R"(IniciaDriver("COM1"))", "indicator ON"}, 0, 0},
    {"PositiveIsSuccess", {41}, 0, {&Walkthrough::connect},
     {"read Edit1", R"(IniciaDriver("COM1"))", "indicator ON"}, 41, 0},
    {"NegativeShowsMessageAndLeavesIndicator", {-1}, 0, {&Walkthrough::connect},
     {"read Edit1", R"(IniciaDriver("COM1"))", "message não foi possivel conectar"}, -1, 0},
    {"FailedConnectThenCloseHandsBackMinusOne", {-1}, 0,
     {&Walkthrough::connect, &Walkthrough::close},
     {"read Edit1", R"(IniciaDriver("COM1"))", "message não foi possivel conectar",
      "EncerraDriver(-1)", "message Conexão Encerrada", "indicator OFF"},
     -1, 0},
    {"SecondConnectReplacesTheFirst", {3, 9}, 0,
     {&Walkthrough::connect, &Walkthrough::connect, &Walkthrough::close},
     {"read Edit1", R"(IniciaDriver("COM1"))", "indicator ON", "read Edit1",
      R"(IniciaDriver("COM1"))", "indicator ON", "EncerraDriver(9)",
      "message Conexão Encerrada", "indicator OFF"},
     9, 0},
    {"FailureAfterSuccessKeepsIndicatorButStoresFailure", {5, -2}, 0,
     {&Walkthrough::connect, &Walkthrough::connect, &Walkthrough::close},
     {"read Edit1", R"(IniciaDriver("COM1"))", "indicator ON", "read Edit1",
      R"(IniciaDriver("COM1"))", "message não foi possivel conectar", "EncerraDriver(-2)",
      "message Conexão Encerrada", "indicator OFF"},
     -2, 0},
    // The close's result is stored and never examined: the message comes
    // first, the indicator goes OFF after it is dismissed.
    {"CloseFailureIsStoredNotReported", {7}, -3, {&Walkthrough::connect, &Walkthrough::close},
     {"read Edit1", R"(IniciaDriver("COM1"))", "indicator ON", "EncerraDriver(7)",
      "message Conexão Encerrada", "indicator OFF"},
     7, -3},
    // Commands carry the literal 0, not the handle.
    {"CommandsAfterConnectStillLeadWithZero", {12}, 0,
     {&Walkthrough::connect, &Walkthrough::feedPaper},
     {"read Edit1", R"(IniciaDriver("COM1"))", "indicator ON", "LimpaParams(0)", "read Edit16",
      R"(AdicionaParam(0, "Avanco", "200", 4))", R"(ExecutaComando(0, "AvancaPapel"))"},
     12, 0},
};

class Connection : public WalkthroughTest, public ::testing::WithParamInterface<ConnectionCase> {
};

TEST_P(Connection, StoresResultsAndReports)
{
    const ConnectionCase &c = GetParam();
    // Has to be filled before the steps run, since a connect that finds no answer left gets 0,
    // which counts as success.
    driver.connectResults.assign(c.connectResults.begin(), c.connectResults.end());
    driver.closeResult = c.closeResult;
    for (Step step : c.steps)
        (steps.*step)();
    // The log shows what was sent and shown; the two checks after it cover what was stored, which
    // the log alone would not tell. CloseFailureIsStoredNotReported needs both: its log looks like
    // that of a good close, and only the stored -3 differs.
    EXPECT_EQ(*log, c.calls);
    EXPECT_EQ(steps.handleDriver(), c.handleDriver);
    EXPECT_EQ(steps.retornoEncerra(), c.retornoEncerra);
}

INSTANTIATE_TEST_SUITE_P(Walkthrough, Connection, ::testing::ValuesIn(kConnectionCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- field texts: exactly as typed, null when empty ------------------------

struct FieldCase {
    const char *name;
    const char *field;
    // No value and an empty text are two different inputs here, and both are expected to reach the
    // driver as null.
    std::optional<std::string> text;
    Step step;
    // One complete log line, quotes and type number included.
    std::string expectedCall;
};

// The accented name is written with ordinary escapes because a raw literal would keep \xE3 as four
// characters. Its single bytes E3 and E7 must arrive unchanged, with no conversion to UTF-8. The
// texts " 1,50 " and "dois" show that the steps neither trim nor check what was typed.
const FieldCase kFieldCases[] = {
    {"EmptyPortIsNull", "Edit1", std::nullopt, &Walkthrough::connect, "IniciaDriver(null)"},
    {"EmptyStringPortIsNullToo", "Edit1", "", &Walkthrough::connect, "IniciaDriver(null)"},
    {"OtherPort", "Edit1", "COM7", &Walkthrough::connect, R"(IniciaDriver("COM7"))"},
    {"EmptyNameIsNull", "Edit2", std::nullopt, &Walkthrough::openCoupon,
     R"(AdicionaParam(0, "NomeConsumidor", null, 7))"},
    {"AccentedNameTravelsAs1252", "Edit2", "Jo\xE3o Concei\xE7\xE3o", &Walkthrough::openCoupon,
     "AdicionaParam(0, \"NomeConsumidor\", \"Jo\xE3o Concei\xE7\xE3o\", 7)"},
    {"SpacesAreKept", "Edit8", " 1,50 ", &Walkthrough::sellItem,
     R"(AdicionaParam(0, "PrecoUnitario", " 1,50 ", 6))"},
    {"NumbersAreNotParsed", "Edit9", "dois", &Walkthrough::sellItem,
     R"(AdicionaParam(0, "Quantidade", "dois", 6))"},
    {"EmptyPaymentValueIsNull", "Edit13", std::nullopt, &Walkthrough::pay,
     R"(AdicionaParam(0, "Valor", null, 6))"},
    {"TypedCoo", "Edit17", "000123", &Walkthrough::openCardReceipt,
     R"(AdicionaParam(0, "COO", "000123", 100))"},
    {"TypedInstalments", "Edit18", "3", &Walkthrough::openCardReceipt,
     R"(AdicionaParam(0, "NumParcelas", "3", 10))"},
    {"TypedReceiptValue", "Edit20", "0,05", &Walkthrough::openCardReceipt,
     R"(AdicionaParam(0, "Valor", "0,05", 6))"},
    {"OperatorFeedsCouponClose", "Edit14", "Ana", &Walkthrough::closeCoupon,
     R"(AdicionaParam(0, "Operador", "Ana", 7))"},
    {"OperatorFeedsReceiptClose", "Edit14", "Ana", &Walkthrough::closeCardReceipt,
     R"(AdicionaParam(0, "Operador", "Ana", 7))"},
    {"PromotionFeedsReceiptClose", "Edit15", std::nullopt, &Walkthrough::closeCardReceipt,
     R"(AdicionaParam(0, "TextoPromocional", null, 7))"},
};

class FieldText : public WalkthroughTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldText, ReachesTheDriverAsTyped)
{
    const FieldCase &c = GetParam();
    // at() makes a misspelt field name in the table throw; operator[] would quietly add an entry
    // that no step reads.
    view.fields.at(c.field) = c.text;
    (steps.*c.step)();
    // Looks for the line anywhere in the log, as the order is already covered by EachStep. On
    // failure the whole log is printed.
    EXPECT_NE(std::find(log->begin(), log->end(), c.expectedCall), log->end())
        << ::testing::PrintToString(*log);
}

INSTANTIATE_TEST_SUITE_P(Walkthrough, FieldText, ::testing::ValuesIn(kFieldCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Each step reads its fields when it runs, not once for all.
TEST_F(WalkthroughTest, FieldsAreReadAnewEachTime)
{
    steps.feedPaper();
    view.fields.at("Edit16") = "5";
    steps.feedPaper();
    EXPECT_EQ(log->at(2), R"(AdicionaParam(0, "Avanco", "200", 4))");
    EXPECT_EQ(log->at(6), R"(AdicionaParam(0, "Avanco", "5", 4))");
}

// ---- a fault inside a driver call ends the step there ---------------------

struct FaultCase {
    const char *name;
    Step step;
    // The start of a log line, so it can be as narrow as needed: "ExecutaComando" stops at the
    // first command, while adding the parameter name lets CodAliquota through and stops at
    // CodProduto.
    const char *faultAt;
    Log calls;  // after the preparatory connect (handle 5)
    std::int32_t handleDriver;
};

// The faulting call is the last line of every list, because the driver logs before it throws.
// Nothing may follow it: after a fault in close there is no message and no indicator change, and
// in printReceiptLines only the first of the five prints is tried. The handle stays 5 even when
// connect faults, since no new result came back to be stored.
const FaultCase kFaultCases[] = {
    {"InConnectKeepsTheOldHandle", &Walkthrough::connect, "IniciaDriver",
     {"read Edit1", R"(IniciaDriver("COM1"))"}, 5},
    {"InCloseShowsNothingAndLeavesIndicator", &Walkthrough::close, "EncerraDriver",
     {"EncerraDriver(5)"}, 5},
    {"AtFirstClearOfACommand", &Walkthrough::openCoupon, "LimpaParams", {"LimpaParams(0)"}, 5},
    {"AtSecondParameter", &Walkthrough::sellItem, R"(AdicionaParam(0, "CodProduto")",
     {"LimpaParams(0)", "read Edit5", R"(AdicionaParam(0, "CodAliquota", "00", 4))", "read Edit6",
      R"(AdicionaParam(0, "CodProduto", "001", 7))"},
     5},
    {"AtTheCommand", &Walkthrough::pay, "ExecutaComando",
     {"LimpaParams(0)", "read Edit11", R"(AdicionaParam(0, "CodMeioPagamento", "01", 4))",
      "read Edit12", R"(AdicionaParam(0, "NomeMeioPagamento", "CARTAO", 7))", "read Edit13",
      R"(AdicionaParam(0, "Valor", "0,05", 6))", R"(ExecutaComando(0, "PagaCupom"))"},
     5},
    {"AtFirstPrintOfReceiptLines", &Walkthrough::printReceiptLines, "ExecutaComando",
     {"LimpaParams(0)",
      R"(AdicionaParam(0, "TextoLivre", "      COMPROVANTE DE PAGAMENTO COM CARTAO", 7))",
      R"(ExecutaComando(0, "ImprimeTexto"))"},
     5},
};

class Fault : public WalkthroughTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Fault, EndsTheStepAtThatCall)
{
    const FaultCase &c = GetParam();
    // 5 goes to the preparatory connect. 8 waits for the connect under test; the fault comes
    // before the driver takes it from the queue, so seeing 8 as the handle would mean the call had
    // returned.
    driver.connectResults = {5, 8};
    steps.connect();
    // Drops the lines of the preparatory connect, so that the expected lists begin with the step
    // under test.
    log->clear();

    // Set only after the preparatory connect, which would otherwise raise the "IniciaDriver" fault
    // itself.
    driver.faultAt = c.faultAt;
    // The step must let the exception through to its caller. If it caught the fault and opened the
    // fault box itself, both this check and the log comparison would fail.
    EXPECT_THROW((steps.*c.step)(), fiscal::DriverFault);
    EXPECT_EQ(*log, c.calls);
    EXPECT_EQ(steps.handleDriver(), c.handleDriver);
    // Still the starting value: the fault in close leaves no result to store.
    EXPECT_EQ(steps.retornoEncerra(), 0);
}

INSTANTIATE_TEST_SUITE_P(Walkthrough, Fault, ::testing::ValuesIn(kFaultCases),
                         [](const auto &info) { return std::string(info.param.name); });

// After a fault the next step runs normally.
TEST_F(WalkthroughTest, StepAfterAFaultRuns)
{
    // The very first connect faults, so no handle has been stored, and the close below passes the
    // initial 0.
    driver.faultAt = "IniciaDriver";
    EXPECT_THROW(steps.connect(), fiscal::DriverFault);
    driver.faultAt.clear();
    // Removes the read and the faulted call, leaving only what close does.
    log->clear();
    steps.close();
    EXPECT_EQ(*log, (Log{"EncerraDriver(0)", "message Conexão Encerrada", "indicator OFF"}));
}

}  // namespace
