// The Windows cupomtef on the stand-in DllQ7.dll under Wine, driven from
// outside: a whole card-paid sale, what the driver was told, what the
// printer printed and what the user saw; the keyboard; a driver fault.
#include <gtest/gtest.h>

#include <regex>

#include "cupomtefsale.h"
#include "programrun.h"
#include "unit1design.h"

using fiscal::test::lines;
using fiscal::test::matching;
using fiscal::test::Outcome;

namespace {

constexpr wchar_t kCaption[] = L"Emitindo o Cupom Fiscal com Comprovante TEF";

fiscal::test::ProgramRun cupomtef(const std::wstring &program = CUPOMTEF_PATH)
{
    return {program, kCaption, fiscal::test::designNames(cupomtef::unit1Design)};
}

// The journal with the connection handle, whatever the driver chose, as HANDLE.
std::vector<std::string> withHandle(std::vector<std::string> journal)
{
    static const std::regex connect(R"(^DLLQ7_IniciaDriver\("COM1"\) = (\d+)$)");
    std::smatch match;
    if (journal.empty() || !std::regex_match(journal.front(), match, connect))
        return journal;
    const std::string handle = match[1];
    for (std::string &line : journal) {
        line = std::regex_replace(line, std::regex(R"(= )" + handle + "$"), "= HANDLE");
        line = std::regex_replace(line, std::regex(R"(EncerraDriver\()" + handle + R"(\))"),
                                  "EncerraDriver(HANDLE)");
    }
    return journal;
}

TEST(CupomtefWindows, WholeCardPaidSaleIsAcceptedStepByStepAndPrinted)
{
    const Outcome outcome = cupomtef().run(fiscal::expected::kCupomtefWholeSale);
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(withHandle(outcome.journal), lines(fiscal::expected::kCupomtefWholeSaleJournal));
    expectPrintedCoversTape(outcome);
    EXPECT_EQ(outcome.log, lines(fiscal::expected::kCupomtefWholeSaleLog));

    for (const char *printed : fiscal::expected::kCupomtefWholeSalePrinted)
        EXPECT_NE(outcome.tape.find(printed), std::string::npos) << printed << "\n" << outcome.tape;
    std::size_t free = 0;
    for (std::size_t at = outcome.tape.find("Imprime Linhas Livres"); at != std::string::npos;
         at = outcome.tape.find("Imprime Linhas Livres", at + 1))
        ++free;
    EXPECT_EQ(free, 4u) << outcome.tape;
    // The sale comes before its card receipt on the paper.
    EXPECT_LT(outcome.tape.find("Produto Teste"),
              outcome.tape.find("COMPROVANTE DE PAGAMENTO COM CARTAO"));
}

TEST(CupomtefWindows, TypedTextReachesTheDriverInWindows1252AndWhatItLacksBecomesQuestionMark)
{
    const Outcome outcome = cupomtef().run({
        "type Edit2 José da Conceição",
        "type Edit3 Rua Ω 1",
        "type Edit4",
        "click Button3",
        "quit",
    });
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(matching(outcome.journal, "Consumidor"), (std::vector<std::string>{
        R"(DLLQ7_AdicionaParam(0, "NomeConsumidor", "José da Conceição", 7) = 0)",
        R"(DLLQ7_AdicionaParam(0, "EnderecoConsumidor", "Rua ? 1", 7) = 0)",
        // A field made empty travels as no text at all.
        R"(DLLQ7_AdicionaParam(0, "IdConsumidor", null, 7) = 0)",
    }));
}

TEST(CupomtefWindows, FailedConnectIsReportedAndLeavesTheIndicatorOff)
{
    auto run = cupomtef();
    run.env(L"VIRTUAL_PRINTER_OFFLINE", L"1");
    const Outcome outcome = run.run({
        "click Button1", "visible Image1", "visible Image2",
        "click Button2", "visible Image2",
        "quit",
    });
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.log, (std::vector<std::string>{
        R"(box none "cupomtef" "não foi possivel conectar")",
        "visible Image1 no", "visible Image2 yes",
        R"(box none "cupomtef" "Conexão Encerrada")",
        "visible Image2 yes",
    }));
}

// A fault of each kind inside "Abre Cupom"'s driver call, made `times` over:
// each ends its step in a stop box naming the call, and the window goes on to
// "Finaliza DLL". A second stack overflow shows the guard page came back.
struct FaultRow {
    const char *name;
    const wchar_t *setting;  // VIRTUAL_PRINTER_FAULT
    int times;
    std::string words;       // the box's text, from its start to the module
    std::string access;      // what follows the call's name, or nothing
};

class CupomtefWindowsFault : public testing::TestWithParam<FaultRow> {};

TEST_P(CupomtefWindowsFault, EndsTheStepInAStopBoxAndTheWindowCarriesOn)
{
    const FaultRow &row = GetParam();
    auto run = cupomtef();
    run.env(L"VIRTUAL_PRINTER_FAULT", row.setting);
    std::vector<const char *> script = {"click Button1"};
    script.insert(script.end(), row.times, "click Button3");
    script.insert(script.end(), {"click Button2", "quit"});
    const Outcome outcome = run.run(std::span<const char *const>(script));
    ASSERT_EQ(outcome.failure, "");

    ASSERT_EQ(outcome.log.size(), static_cast<size_t>(row.times) + 1)
        << "expected " << row.times << " stop boxes, then the closing one; got:\n"
        << testing::PrintToString(outcome.log);
    const std::string during = "' durante DLLQ7_ExecutaComando";
    for (int i = 0; i < row.times; ++i) {
        const std::string &fault = outcome.log[i];
        EXPECT_EQ(fault.rfind(R"(box critical "cupomtef" ")" + row.words + " no endereço ", 0), 0u)
            << "expected a stop box for " << row.name << ", got " << fault;
        EXPECT_NE(fault.find("no módulo 'DllQ7.dll" + during + row.access), std::string::npos)
            << "expected the module, the call and \"" << row.access << "\" in " << fault;
        EXPECT_EQ(fault.substr(fault.size() - 2), ".\"") << fault;
    }
    EXPECT_EQ(outcome.log.back(), R"(box none "cupomtef" "Conexão Encerrada")");
    // Each step ended at the faulting call; the last click reached the driver.
    EXPECT_EQ(matching(outcome.journal, "ExecutaComando|EncerraDriver").size(),
              static_cast<size_t>(row.times) + 1);
    EXPECT_EQ(matching(outcome.journal, R"(^DLLQ7_ExecutaComando\(0, "AbreCupomFiscal"\) = fault$)").size(),
              static_cast<size_t>(row.times));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CupomtefWindowsFault,
    testing::Values(
        FaultRow{"read", L"DLLQ7_ExecutaComando", 1, "Violação de acesso", ". Leitura do endereço "},
        FaultRow{"write", L"DLLQ7_ExecutaComando:write", 1, "Violação de acesso", ". Escrita do endereço "},
        FaultRow{"stack_twice", L"DLLQ7_ExecutaComando:stack", 2, "Estouro de pilha", ""}),
    [](const testing::TestParamInfo<FaultRow> &info) { return std::string(info.param.name); });

TEST(CupomtefWindows, TabFollowsTheDesignedFocusOrderAndOnlyTheFocusedButtonRunsOnAKey)
{
    const Outcome outcome = cupomtef().run({
        "focus",                    // the first control has the focus
        "key tab", "focus",         // the port field
        "key tab", "focus",         // Finaliza DLL
        "key tab", "focus",         // group 2's first field
        "key shift+tab", "focus",   // back to Finaliza DLL
        "key space",                // presses it
        "key enter",                // and so does Enter
        "focus",
        "key tab",
        "quietkey enter",           // Enter in a field runs nothing: no button is the default
        "focus",
        "quit",
    });
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.log, (std::vector<std::string>{
        "focus Button1", "focus Edit1", "focus Button2", "focus Edit2", "focus Button2",
        R"(box none "cupomtef" "Conexão Encerrada")",
        R"(box none "cupomtef" "Conexão Encerrada")",
        "focus Button2",
        "focus Edit3",
    }));
    // Two presses of "Finaliza DLL" and nothing else.
    EXPECT_EQ(outcome.journal.size(), 2u);
    EXPECT_EQ(matching(outcome.journal, R"(^DLLQ7_EncerraDriver\(0\) = )").size(), 2u);
}

TEST(CupomtefWindows, BoxCaptionComesFromTheProgramFileName)
{
    // The same program under two file names, beside its driver.
    const std::wstring program = CUPOMTEF_PATH;
    const std::wstring folder = program.substr(0, program.find_last_of(L'\\') + 1);
    for (const auto &[file, title] : {std::pair{L"CUPOMTEF.EXE", "Cupomtef"},
                                      std::pair{L"cupomtef.exe", "cupomtef"}}) {
        auto run = cupomtef();
        const std::wstring copy = run.folder() + L"\\" + file;
        ASSERT_TRUE(CopyFileW(program.c_str(), copy.c_str(), FALSE));
        ASSERT_TRUE(CopyFileW((folder + L"DllQ7.dll").c_str(), (run.folder() + L"\\DllQ7.dll").c_str(), FALSE));
        auto renamed = cupomtef(copy);
        const Outcome outcome = renamed.run({"click Button2", "quit"});
        DeleteFileW(copy.c_str());
        DeleteFileW((run.folder() + L"\\DllQ7.dll").c_str());
        ASSERT_EQ(outcome.failure, "");
        EXPECT_EQ(outcome.log, (std::vector<std::string>{
            std::string(R"(box none ")") + title + R"(" "Conexão Encerrada")"}));
    }
}

}  // namespace
