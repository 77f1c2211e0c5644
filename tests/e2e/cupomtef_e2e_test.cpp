// The real cupomtef on the stand-in DllQ7: a whole card-paid sale, what the
// driver was told, what the printer printed and what the user saw.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "cupomtefsale.h"
#include "programrun.h"

using fiscal::test::expectCleanEnd;
using fiscal::test::lines;
using fiscal::test::listOf;
using fiscal::test::matching;
using fiscal::test::Outcome;
using fiscal::test::ProgramRun;

namespace {

// Built once before main and only read afterwards, so the first two tests run the same script in
// separate program runs. The arrays behind both lists are constexpr, so they are ready whatever
// order the files initialise in.
const QStringList kWholeSale = listOf(fiscal::expected::kCupomtefWholeSale);
const QStringList kWholeSaleJournal = listOf(fiscal::expected::kCupomtefWholeSaleJournal);

// The journal with the connection handle, whatever the driver chose, as HANDLE.
QStringList withHandle(QStringList journal)
{
    // Only digits count as a handle, so a failed connect with a negative result does not match.
    // The journal then comes back unchanged, and the comparison shows the value the driver really
    // gave.
    static const QRegularExpression connect(R"(^DLLQ7_IniciaDriver\("COM1"\) = (\d+)$)");
    // Calling first() on an empty list is not allowed, so an empty journal gets a default match,
    // which counts as no match.
    const auto match = journal.isEmpty() ? QRegularExpressionMatch() : connect.match(journal.first());
    if (!match.hasMatch())
        return journal;
    const QString handle = match.captured(1);
    for (QString &line : journal) {
        // Whole calls are replaced, never the bare number: with handle 7, replacing "7" alone
        // would also alter the last argument of many AdicionaParam lines. A close that sends a
        // number other than the connect's result keeps that number and so fails the comparison.
        line.replace(QString("DLLQ7_IniciaDriver(\"COM1\") = %1").arg(handle),
                     "DLLQ7_IniciaDriver(\"COM1\") = HANDLE");
        line.replace(QString("DLLQ7_EncerraDriver(%1)").arg(handle), "DLLQ7_EncerraDriver(HANDLE)");
    }
    return journal;
}

TEST(CupomtefEndToEnd, WholeCardPaidSaleIsAcceptedStepByStep)
{
    const Outcome outcome = ProgramRun(CUPOMTEF_PATH).run(kWholeSale);
    expectCleanEnd(outcome);
    // The whole journal is compared in order, so an extra, missing or moved driver call fails even
    // when each call was accepted.
    EXPECT_EQ(lines(withHandle(outcome.journal)), lines(kWholeSaleJournal));
    EXPECT_EQ(lines(outcome.log), lines(listOf(fiscal::expected::kCupomtefWholeSaleLog)));
}

TEST(CupomtefEndToEnd, PrintedTapeReadsLikeACouponAndItsCardReceipt)
{
    const Outcome outcome = ProgramRun(CUPOMTEF_PATH).run(kWholeSale);
    expectCleanEnd(outcome);
    const QStringList tape = outcome.tape.split('\n');
    // size() counts UTF-16 units, not UTF-8 bytes, so an accented letter such as "ã" takes one of
    // the 48 columns, as it does on paper.
    for (const QString &line : tape)
        EXPECT_LE(line.size(), 48) << line.toStdString();

    const QString text = outcome.tape;
    // These checks also support the order check at the end: indexOf gives -1 for a text that is
    // not there, and a missing "Produto Teste" would then pass as coming first.
    for (const char *printed : fiscal::expected::kCupomtefWholeSalePrinted)
        EXPECT_TRUE(text.contains(QString::fromUtf8(printed))) << printed << "\n" << text.toStdString();
    // One text line is sent four times in the sale, with a single LimpaParams before the first, so
    // a count catches a lost or doubled print that contains() would not.
    EXPECT_EQ(text.count("Imprime Linhas Livres"), 4) << text.toStdString();
    // The sale comes before its card receipt on the paper.
    EXPECT_LT(text.indexOf("Produto Teste"), text.indexOf("COMPROVANTE DE PAGAMENTO COM CARTAO"));
}

TEST(CupomtefEndToEnd, TypedAccentsReachDriverAndPaperAndWhat1252LacksBecomesQuestionMark)
{
    // The edits are filled before Button3 because that click sends their contents to the driver.
    // The accented letters have Windows-1252 codes and must survive, while "Ω" has none and
    // becomes a single "?".
    const Outcome outcome = ProgramRun(CUPOMTEF_PATH).run({
        "click Button1",
        "type Edit2 José da Conceição",
        "type Edit3 Rua Ω 1",
        "click Button3",
        "quit",
    });
    expectCleanEnd(outcome);
    EXPECT_EQ(matching(outcome.journal, "NomeConsumidor|EnderecoConsumidor"),
              QStringList({
                  R"(DLLQ7_AdicionaParam(0, "NomeConsumidor", "José da Conceição", 7) = 0)",
                  R"(DLLQ7_AdicionaParam(0, "EnderecoConsumidor", "Rua ? 1", 7) = 0)",
              }));
    EXPECT_TRUE(outcome.tape.contains(QString::fromUtf8("José da Conceição")))
        << outcome.tape.toStdString();
}

TEST(CupomtefEndToEnd, FailedConnectIsReportedAndItsNegativeValueIsWhatCloseSends)
{
    ProgramRun run(CUPOMTEF_PATH);
    run.env("VIRTUAL_PRINTER_OFFLINE", "1");
    // Each "visible" step writes its answer to the log at that point, so the indicators are seen
    // both after the failed connect and after the close. Image1 off with Image2 on is the same
    // state the whole sale ends in.
    const Outcome outcome = run.run({
        "click Button1", "visible Image1", "visible Image2",
        "click Button2", "visible Image2",
        "quit",
    });
    expectCleanEnd(outcome);
    EXPECT_EQ(lines(outcome.log), lines({
        R"(box none "cupomtef" "não foi possivel conectar")",
        "visible Image1 no", "visible Image2 yes",
        R"(box none "cupomtef" "Conexão Encerrada")",
        "visible Image2 yes",
    }));
    // Must be an ASSERT: the checks below index both entries. It also proves that the two clicks
    // made no driver call besides the connect and the close.
    ASSERT_EQ(outcome.journal.size(), 2) << outcome.journal.join('\n').toStdString();
    const QRegularExpression failed(R"(^DLLQ7_IniciaDriver\("COM1"\) = (-\d+)$)");
    const auto match = failed.match(outcome.journal[0]);
    ASSERT_TRUE(match.hasMatch()) << outcome.journal[0].toStdString();
    // The number is taken from the connect's own line, so a result of -3 would require
    // "DLLQ7_EncerraDriver(-3) = ". What the close answers is left open.
    EXPECT_TRUE(outcome.journal[1].startsWith(QString("DLLQ7_EncerraDriver(%1) = ").arg(match.captured(1))))
        << outcome.journal[1].toStdString();
}

TEST(CupomtefEndToEnd, FaultInsideADriverCallEndsTheStepInAStopBoxAndTheWindowCarriesOn)
{
    ProgramRun run(CUPOMTEF_PATH);
    // No fault kind follows the function name here, and the box expected below is that of an
    // access violation.
    run.env("VIRTUAL_PRINTER_FAULT", "DLLQ7_ExecutaComando");
    const Outcome outcome = run.run({"click Button1", "click Button3", "click Button2", "quit"});
    expectCleanEnd(outcome);

    ASSERT_EQ(outcome.log.size(), 2) << outcome.log.join('\n').toStdString();
    const QString &fault = outcome.log[0];
    // The box is checked in three pieces because the addresses between them change with where the
    // library is loaded.
    EXPECT_TRUE(fault.startsWith(R"(box critical "cupomtef" "Violação de acesso no endereço )"))
        << fault.toStdString();
    EXPECT_TRUE(fault.contains("no módulo 'libDllQ7.so' durante DLLQ7_ExecutaComando"))
        << fault.toStdString();
    EXPECT_TRUE(fault.endsWith(".\"")) << fault.toStdString();
    EXPECT_EQ(outcome.log[1], R"(box none "cupomtef" "Conexão Encerrada")");

    // The step ended at the faulting call; the next click reached the driver.
    EXPECT_EQ(matching(outcome.journal, "ExecutaComando|EncerraDriver").size(), 2)
        << outcome.journal.join('\n').toStdString();
    EXPECT_TRUE(outcome.journal.contains(R"(DLLQ7_ExecutaComando(0, "AbreCupomFiscal") = fault)"))
        << outcome.journal.join('\n').toStdString();
    // Only the start is compared, as the handle and the result may vary. Being last shows that the
    // faulted step made no further calls after the close.
    EXPECT_TRUE(outcome.journal.last().startsWith("DLLQ7_EncerraDriver("));
}

TEST(CupomtefEndToEnd, BoxCaptionComesFromTheProgramFileName)
{
    // The extension is dropped and the case of the name matters: "CUPOMTEF.EXE" must give
    // "Cupomtef", while "cupomtef.exe" stays in small letters.
    for (const auto &[file, title] : {std::pair{"CUPOMTEF.EXE", "Cupomtef"},
                                      std::pair{"cupomtef.exe", "cupomtef"}}) {
        // A new folder for each pass keeps the two names apart even where file names ignore case,
        // since QFile::copy does not overwrite. It is removed at the end of the pass, after the
        // program has ended.
        QTemporaryDir folder;
        const QString copy = folder.filePath(file);
        ASSERT_TRUE(QFile::copy(CUPOMTEF_PATH, copy));
        QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);
        // The driver library goes beside the renamed program, just as it lies beside the original.
        ASSERT_TRUE(QFile::copy(QFileInfo(CUPOMTEF_PATH).dir().filePath("libDllQ7.so"),
                                folder.filePath("libDllQ7.so")));

        // Closing shows its box even without a connect before it, so one click is enough to see
        // the caption.
        const Outcome outcome = ProgramRun(copy).run({"click Button2", "quit"});
        expectCleanEnd(outcome);
        EXPECT_EQ(lines(outcome.log),
                  lines({QString(R"(box none "%1" "Conexão Encerrada")").arg(title)}));
    }
}

}  // namespace
