// The Windows Kesta on the stand-in Dllmarv3.dll under Wine, driven from
// outside: every button against its calls and its boxes (caption "Kesta",
// no icon), a driver fault, the keyboard.
#include <gtest/gtest.h>

#include <regex>

#include "kestasale.h"
#include "princdesign.h"
#include "programrun.h"

using fiscal::test::lines;
using fiscal::test::matching;
using fiscal::test::Outcome;

namespace {

fiscal::test::ProgramRun kesta()
{
    return {KESTA_PATH, L"Kesta-4QMW", fiscal::test::designNames(kesta::princDesign)};
}

std::string box(const std::string &text)
{
    return R"(box none "Kesta" ")" + text + "\"";
}

// The journal without the arguments: function and result, one call a line.
std::vector<std::string> callsAndResults(const std::vector<std::string> &journal)
{
    static const std::regex call(R"(^(\w+)\(.*\) = (\S+)( \(scripted\))?$)");
    std::vector<std::string> out;
    for (const std::string &line : journal) {
        std::smatch match;
        out.push_back(std::regex_match(line, match, call)
                          ? match.str(1) + " = " + match.str(2) + match.str(3)
                          : "unparsed: " + line);
    }
    return out;
}

TEST(KestaWindows, WholeSaleFromTheButtonsIsAcceptedAndTheDayCloses)
{
    const Outcome outcome = kesta().run(fiscal::expected::kKestaWholeSale);
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(callsAndResults(outcome.journal), lines(fiscal::expected::kKestaWholeSaleCalls));
    expectPrintedCoversTape(outcome);

    // The coupon number the register read showed is the one the linked
    // receipt was asked for.
    const std::vector<std::string> reads = matching(outcome.journal, "^LeRegistrador");
    ASSERT_EQ(reads.size(), 2u);
    std::smatch number;
    ASSERT_TRUE(std::regex_match(reads[0], number, std::regex(R"re(^LeRegistrador\("18", "(\d+)"\) = 33$)re")))
        << reads[0];
    const std::string coupon = number[1];
    EXPECT_EQ(matching(outcome.journal, R"(^EmiteVinculado\(")" + coupon + R"(", "01"\) = 33$)").size(), 1u);

    const std::string ok = "Comando OK!";
    EXPECT_EQ(outcome.log, (std::vector<std::string>{
        box(ok),
        box(ok), box(ok),
        box(ok), box(ok), box(ok), box(ok), box(ok),
        box(ok),
        box(ok),
        box(ok),
        box(ok), box(coupon),
        box(ok),
        box("Comando OK"),
        box("Comando OK"),
        box("Dia fechado"),
        box(ok),
    }));
    EXPECT_NE(outcome.tape.find("ACCELERATOR/AMAR/8,5/UNIS"), std::string::npos) << outcome.tape;
}

// The buttons the sale leaves out, each against its calls and boxes.
TEST(KestaWindows, EveryOtherButtonMakesItsCallsAndShowsTheirAnswers)
{
    const Outcome outcome = kesta().run({
        "click Button1",   // Inicializa DLL
        "click Button9",   // Imp. Cabeçalho
        "click Button13",  // Abre Gaveta
        "click Button14",  // Estado Imp.
        "click Button15",  // Lê Sensor
        "click Button5",   // Finaliza Rel.
        "click Button8",   // Venda item
        "click Button16",  // Cancela Item
        "click Button21",  // Desconto Item
        "click Button22",  // Desconto Cupom
        "click Button18",  // Acréscimo Cupom
        "click Button19",  // Cancela Cupom
        "click Button11",  // Cancela Anterior
        "click Button23",  // Avança Linhas
        "click Button4",   // Mem. Fiscal: nothing
        "quit",
    });
    ASSERT_EQ(outcome.failure, "");
    const std::vector<std::string> calls = callsAndResults(outcome.journal);
    std::vector<std::string> functions;
    for (const std::string &call : calls)
        functions.push_back(call.substr(0, call.find(' ')));
    EXPECT_EQ(functions, (std::vector<std::string>{
        "InicializaDLL", "ImprimeCabecalho", "AbreGaveta", "EstadoImpressora", "LeSensor",
        "FinalizaRelatorio", "VendaItem", "CancelaItem", "DescontoItem", "DescontoSubtotal",
        "AcrescimoSubtotal", "CancelaVenda", "CancelaCupom", "AvancaLinhas"}))
        << testing::PrintToString(outcome.journal);
    // One box per action, "Mem. Fiscal" none; all captioned "Kesta", no icon.
    ASSERT_EQ(outcome.log.size(), 14u) << testing::PrintToString(outcome.log);
    for (const std::string &line : outcome.log)
        EXPECT_EQ(line.rfind(R"(box none "Kesta" ")", 0), 0u) << line;
    EXPECT_EQ(outcome.log[0], box("Comando OK!"));
}

TEST(KestaWindows, ScriptedAnswersShowTheSecondAttemptAndEmptyBoxesForCodesWithoutText)
{
    auto run = kesta();
    run.env(L"VIRTUAL_PRINTER_SCRIPT", L"Relatorio_XZ=0,0;CargaAliquota=33,30");
    const Outcome outcome = run.run({"click Button1", "click Button3", "click Button10", "quit"});
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(callsAndResults(outcome.journal), (std::vector<std::string>{
        "InicializaDLL = 0",
        "Relatorio_XZ = 0 (scripted)", "Relatorio_XZ = 0 (scripted)",
        "CargaAliquota = 33 (scripted)", "CargaAliquota = 30 (scripted)",
    }));
    EXPECT_EQ(outcome.log, (std::vector<std::string>{
        box("Comando OK!"), box("Comando OK!"), box("Comando OK!"), box("")}));
}

TEST(KestaWindows, PortSelectorShowsCom1IsNeverReadAndMemFiscalDoesNothing)
{
    const Outcome outcome = kesta().run({"pick ComboBox1 1", "click Button4", "click Button1", "quit"});
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.journal, (std::vector<std::string>{R"(InicializaDLL("COM1") = 0)"}));
    EXPECT_EQ(outcome.log, (std::vector<std::string>{box("Comando OK!")}));
}

TEST(KestaWindows, FaultInsideADriverCallEndsTheActionInAStopBoxAndTheWindowCarriesOn)
{
    auto run = kesta();
    run.env(L"VIRTUAL_PRINTER_FAULT", L"VendaItem");
    const Outcome outcome = run.run({"click Button1", "click Button8", "click Button2", "quit"});
    ASSERT_EQ(outcome.failure, "");
    ASSERT_EQ(outcome.log.size(), 3u) << testing::PrintToString(outcome.log);
    EXPECT_EQ(outcome.log[0], box("Comando OK!"));
    EXPECT_EQ(outcome.log[1].rfind(R"(box critical "Kesta" "Violação de acesso no endereço )", 0), 0u)
        << outcome.log[1];
    EXPECT_NE(outcome.log[1].find("no módulo 'Dllmarv3.dll' durante VendaItem"), std::string::npos)
        << outcome.log[1];
    EXPECT_EQ(outcome.log[2], box("Comando OK!"));
    EXPECT_EQ(callsAndResults(outcome.journal),
              (std::vector<std::string>{"InicializaDLL = 0", "VendaItem = fault", "FinalizaDLL = 0"}));
}

TEST(KestaWindows, TabFollowsTheDesignedFocusOrderThroughTheGridAndTheSelector)
{
    // Button16 is followed by Button18, Button19, Button21, Button22,
    // Button17, Button20, the selector, Button23 and Button24; then round
    // again, and Shift+Tab goes back.
    std::vector<const char *> script = {"focus"};
    for (int i = 0; i < 25; ++i)
        script.insert(script.end(), {"key tab", "focus"});
    script.insert(script.end(), {"key shift+tab", "focus", "key space", "quit"});
    const Outcome outcome = kesta().run(script);
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.log, (std::vector<std::string>{
        "focus Button1", "focus Button2", "focus Button3", "focus Button4", "focus Button5",
        "focus Button6", "focus Button7", "focus Button8", "focus Button9", "focus Button10",
        "focus Button11", "focus Button12", "focus Button13", "focus Button14", "focus Button15",
        "focus Button16", "focus Button18", "focus Button19", "focus Button21", "focus Button22",
        "focus Button17", "focus Button20", "focus ComboBox1", "focus Button23", "focus Button24",
        "focus Button1",
        "focus Button24",
        box("DLL não inicializada."),
    }));
    // Space pressed "Emite Vinculado", and nothing else ran.
    EXPECT_EQ(callsAndResults(outcome.journal),
              (std::vector<std::string>{"LeRegistrador = 2", "EmiteVinculado = 2"}))
        << testing::PrintToString(outcome.journal);
}

}  // namespace
