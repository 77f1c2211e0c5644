// The real Kesta on the stand-in Dllmarv3: a whole sale from its buttons,
// what the driver was told, what the printer printed and what the boxes said.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "kestasale.h"
#include "programrun.h"

using fiscal::test::expectCleanEnd;
using fiscal::test::lines;
using fiscal::test::matching;
using fiscal::test::Outcome;
using fiscal::test::ProgramRun;

namespace {

QString box(const QString &text)
{
    // Covers plain boxes only; a stop box is logged as "critical" and is checked by its parts. An
    // empty text is valid and gives a box with "" as its message.
    return QString(R"(box none "Kesta" "%1")").arg(text);
}

// The journal without the arguments: function and result, one call a line.
QStringList callsAndResults(const QStringList &journal)
{
    // The greedy .* runs to the last ") = ", so brackets inside an argument do not cut the call
    // short. InicializaDLL("COM1") = 0 becomes "InicializaDLL = 0", and \S+ also accepts the word
    // "fault" as a result.
    static const QRegularExpression call(R"(^(\w+)\(.*\) = (\S+)( \(scripted\))?$)");
    QStringList out;
    for (const QString &line : journal) {
        const auto match = call.match(line);
        // A line that does not parse is kept and marked, so it breaks the comparison instead of
        // vanishing from it. The third capture is empty unless the answer was scripted.
        out << (match.hasMatch() ? match.captured(1) + " = " + match.captured(2) + match.captured(3)
                                 : "unparsed: " + line);
    }
    return out;
}

TEST(KestaEndToEnd, WholeSaleFromTheButtonsIsAcceptedAndTheDayCloses)
{
    QStringList script;
    for (const char *line : fiscal::expected::kKestaWholeSale)
        script << QString::fromUtf8(line);
    const Outcome outcome = ProgramRun(KESTA_PATH).run(script);
    expectCleanEnd(outcome);

    std::vector<std::string> calls(std::begin(fiscal::expected::kKestaWholeSaleCalls),
                                   std::end(fiscal::expected::kKestaWholeSaleCalls));
    // The expected calls include one refusal: the item sold after the Z reduction answers 124,
    // which the log shows as "Dia fechado".
    EXPECT_EQ(lines(callsAndResults(outcome.journal)), calls);

    // The coupon number the register read showed is the one the linked
    // receipt was asked for.
    const QStringList reads = matching(outcome.journal, "^LeRegistrador");
    // One read comes from the coupon number button and the other from the linked receipt, which
    // reads the number again before using it. The ASSERT guards the indexing below.
    ASSERT_EQ(reads.size(), 2);
    // The pattern itself contains )" after the digits, which would end a plain R"( string early,
    // hence the re delimiter.
    const QRegularExpression read(R"re(^LeRegistrador\("18", "(\d+)"\) = 33$)re");
    const auto number = read.match(reads[0]);
    // Without a match the number would be empty, and contains() is true for an empty text, so the
    // tape check at the end would pass without proving anything.
    ASSERT_TRUE(number.hasMatch()) << reads[0].toStdString();
    const QString coupon = number.captured(1);
    EXPECT_TRUE(outcome.journal.contains(QString(R"(EmiteVinculado("%1", "01") = 33)").arg(coupon)))
        << outcome.journal.join('\n').toStdString();

    const QString ok = "Comando OK!";
    // Boxes do not pair one to one with calls: 19 calls give 18 boxes. FechaCupom with
    // AvancaLinhas shares one box, as does the second register read with EmiteVinculado, while the
    // first read shows two, the answer and the number. The X and Z reports say "Comando OK"
    // without the exclamation mark when they answer 33.
    EXPECT_EQ(lines(outcome.log), lines({
        box(ok),
        box(ok), box(ok),
        box(ok), box(ok), box(ok), box(ok), box(ok),
        box(ok),
        box(ok),
        box(ok),
        box(ok), QString(R"(box none "Kesta" "%1")").arg(coupon),
        box(ok),
        box("Comando OK"),
        box("Comando OK"),
        box("Dia fechado"),
        box(ok),
    }));

    for (const QString &line : outcome.tape.split('\n'))
        EXPECT_LE(line.size(), 48) << line.toStdString();
    EXPECT_TRUE(outcome.tape.contains("ACCELERATOR/AMAR/8,5/UNIS")) << outcome.tape.toStdString();
    EXPECT_TRUE(outcome.tape.contains(coupon)) << outcome.tape.toStdString();
}

TEST(KestaEndToEnd, BeforeInitialisingEveryActionIsToldTheLibraryIsNotReady)
{
    // Button1 is left out on purpose, so the driver answers 2 to each call. Three calls give only
    // two boxes, because the repeated report shows just its final answer.
    const Outcome outcome = ProgramRun(KESTA_PATH).run({"click Button8", "click Button3", "quit"});
    expectCleanEnd(outcome);
    // "Leitura X" asks twice when the first answer is not 33.
    EXPECT_EQ(lines(callsAndResults(outcome.journal)),
              lines({"VendaItem = 2", "Relatorio_XZ = 2", "Relatorio_XZ = 2"}));
    EXPECT_EQ(lines(outcome.log),
              lines({box("DLL não inicializada."), box("DLL não inicializada.")}));
}

TEST(KestaEndToEnd, ScriptedAnswersShowTheSecondAttemptAndEmptyBoxesForCodesWithoutText)
{
    ProgramRun run(KESTA_PATH);
    // Answers are used up in call order. The first 0 for Relatorio_XZ is not 33, so the program
    // asks again and gets the second 0. Button10 makes two CargaAliquota calls, which take 33 and
    // then 30.
    run.env("VIRTUAL_PRINTER_SCRIPT", "Relatorio_XZ=0,0;CargaAliquota=33,30");
    const Outcome outcome = run.run({"click Button1", "click Button3", "click Button10", "quit"});
    expectCleanEnd(outcome);
    EXPECT_EQ(lines(callsAndResults(outcome.journal)), lines({
        "InicializaDLL = 0",
        "Relatorio_XZ = 0 (scripted)", "Relatorio_XZ = 0 (scripted)",
        "CargaAliquota = 33 (scripted)", "CargaAliquota = 30 (scripted)",
    }));
    // The two report attempts share one box, whereas each CargaAliquota has its own. Code 30 has
    // no text, so its box is empty.
    EXPECT_EQ(lines(outcome.log), lines({
        box("Comando OK!"),
        box("Comando OK!"),
        box("Comando OK!"), box(""),
    }));
}

TEST(KestaEndToEnd, PortSelectorIsNeverReadAndMemFiscalDoesNothing)
{
    // The port is picked before connecting, when it could still matter, yet the driver is given
    // "COM1". Comparing the full journal and log shows that Button4 adds neither a call nor a box.
    const Outcome outcome =
        ProgramRun(KESTA_PATH).run({"pick ComboBox1 1", "click Button4", "click Button1", "quit"});
    expectCleanEnd(outcome);
    EXPECT_EQ(lines(outcome.journal), lines({R"(InicializaDLL("COM1") = 0)"}));
    EXPECT_EQ(lines(outcome.log), lines({box("Comando OK!")}));
}

TEST(KestaEndToEnd, FaultInsideADriverCallEndsTheActionInAStopBoxAndTheWindowCarriesOn)
{
    ProgramRun run(KESTA_PATH);
    run.env("VIRTUAL_PRINTER_FAULT", "VendaItem");
    const Outcome outcome = run.run({"click Button1", "click Button8", "click Button2", "quit"});
    expectCleanEnd(outcome);

    // Stops the test before the indexing below if a box is missing, and shows the whole log
    // instead.
    ASSERT_EQ(outcome.log.size(), 3) << outcome.log.join('\n').toStdString();
    EXPECT_EQ(outcome.log[0], box("Comando OK!"));
    EXPECT_TRUE(outcome.log[1].startsWith(R"(box critical "Kesta" "Violação de acesso no endereço )"))
        << outcome.log[1].toStdString();
    EXPECT_TRUE(outcome.log[1].contains("no módulo 'libDllmarv3.so' durante VendaItem"))
        << outcome.log[1].toStdString();
    EXPECT_TRUE(outcome.log[1].endsWith(".\"")) << outcome.log[1].toStdString();
    EXPECT_EQ(outcome.log[2], box("Comando OK!"));
    // "fault" stands where the result would be. The disconnect's 0 shows that the driver still
    // answers normally after the fault.
    EXPECT_EQ(lines(callsAndResults(outcome.journal)),
              lines({"InicializaDLL = 0", "VendaItem = fault", "FinalizaDLL = 0"}));
}

}  // namespace
