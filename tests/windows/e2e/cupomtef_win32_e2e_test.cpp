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

TEST(CupomtefWindows, FaultInsideADriverCallEndsTheStepInAStopBoxAndTheWindowCarriesOn)
{
    auto run = cupomtef();
    run.env(L"VIRTUAL_PRINTER_FAULT", L"DLLQ7_ExecutaComando");
    const Outcome outcome = run.run({"click Button1", "click Button3", "click Button2", "quit"});
    ASSERT_EQ(outcome.failure, "");

    ASSERT_EQ(outcome.log.size(), 2u);
    const std::string &fault = outcome.log[0];
    EXPECT_EQ(fault.rfind(R"(box critical "cupomtef" "Violação de acesso no endereço )", 0), 0u)
        << fault;
    EXPECT_NE(fault.find("no módulo 'DllQ7.dll' durante DLLQ7_ExecutaComando"), std::string::npos)
        << fault;
    EXPECT_EQ(fault.substr(fault.size() - 2), ".\"") << fault;
    EXPECT_EQ(outcome.log[1], R"(box none "cupomtef" "Conexão Encerrada")");
    // The step ended at the faulting call; the next click reached the driver.
    EXPECT_EQ(matching(outcome.journal, "ExecutaComando|EncerraDriver").size(), 2u);
    EXPECT_EQ(matching(outcome.journal, R"(^DLLQ7_ExecutaComando\(0, "AbreCupomFiscal"\) = fault$)").size(), 1u);
}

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
