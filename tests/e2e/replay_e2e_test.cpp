// Journals recorded through the tap in front of the stand-in, from the real
// programs, replayed by driver-replay: against a fresh stand-in every call
// answers the same; with the paper out exactly the printing calls differ;
// a driver scripted to answer otherwise at one call differs there alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "cupomtefsale.h"
#include "kestasale.h"
#include "programrun.h"
#include "returncodes.h"

using fiscal::test::expectCleanEnd;
using fiscal::test::lines;
using fiscal::test::listOf;
using fiscal::test::ProgramRun;

namespace {

struct Face {
    const char *name;
    const char *program;
    const char *library;
    const char *quiet;     // calls that never print, as a pattern
    const char *paperOut;  // the replayed answer without paper, decoded
};

// The closing `\(` makes each name match whole, so a longer function name that merely begins the
// same is not taken for a quiet one.
const Face kCupomtef{"cupomtef", CUPOMTEF_PATH, "libDllQ7.so",
                     R"(^DLLQ7_(IniciaDriver|EncerraDriver|LimpaParams|AdicionaParam)\()",
                     "-10 DLLQ7_E_PAPER_OUT"};
const Face kKesta{"Kesta", KESTA_PATH, "libDllmarv3.so", R"(^(InicializaDLL|FinalizaDLL|AbreGaveta)\()",
                  "87 Falta Papel"};

QString standIn(const Face &face) { return QDir(STAND_IN_DIR).filePath(face.library); }

// A run of the program through the tap, the stand-in (copied into a folder
// of its own, as a vendor's driver) behind it; returns the tap's journal.
QString record(const Face &face, const QStringList &script, const QString &folder)
{
    // The program's library path names the tap's folder, while the tap is given this copy by its
    // full path, so the two can share a file name without being confused.
    const QString vendor = QDir(folder).filePath(face.library);
    QFile::copy(standIn(face), vendor);
    const QString journal = QDir(folder).filePath("recorded.txt");
    ProgramRun run(face.program);
    run.libraryPath(TAP_DIR)
        .env("DRIVER_TAP_TARGET", vendor)
        .env("DRIVER_TAP_JOURNAL", journal)
        .env("VIRTUAL_PRINTER_STATE", "");
    // The checks inside do not stop the test: after a bad recording the path is still returned and
    // the replay still runs, with the failure already on record.
    expectCleanEnd(run.run(script));
    return journal;
}

// How one driver-replay run ended. An exitCode of -1 means it crashed or had to be killed, which
// keeps it apart from the codes 0, 1 and 2 the tests expect; blank output lines are dropped, so
// out.size() counts real lines.
struct Replayed {
    int exitCode = -1;
    QStringList out;
    QString err;
    QString standInJournal;
};

// driver-replay against `library`, on a fresh virtual printer whose own
// journal shows what it did.
Replayed replay(const QStringList &args, const QString &folder,
                const QStringList &control = {}, const QStringList &env = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"VIRTUAL_PRINTER_OFFLINE", "VIRTUAL_PRINTER_FAULT",
                             "VIRTUAL_PRINTER_SCRIPT", "VIRTUAL_PRINTER_CLOCK"})
        environment.remove(name);
    const QString journal = QDir(folder).filePath("replayed-journal.txt");
    // Some tests replay twice in one folder. Without this, a run that wrote no journal would hand
    // back the one before it.
    QFile::remove(journal);
    environment.insert("VIRTUAL_PRINTER_STATE", "");
    environment.insert("VIRTUAL_PRINTER_TAPE", "");
    environment.insert("VIRTUAL_PRINTER_JOURNAL", journal);
    const QString controlPath = QDir(folder).filePath("control");
    QFile controlFile(controlPath);
    // Written even when there are no commands: truncating the file clears those of an earlier
    // replay in the same folder. {"paper-out"} becomes one line, {} an empty file.
    if (controlFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        controlFile.write((control.join('\n') + (control.isEmpty() ? "" : "\n")).toUtf8());
    controlFile.close();
    environment.insert("VIRTUAL_PRINTER_CONTROL", controlPath);
    // Applied last, so a caller's setting wins over those above. Only the first '=' splits:
    // "VIRTUAL_PRINTER_SCRIPT=AbreGaveta=8" sets VIRTUAL_PRINTER_SCRIPT to "AbreGaveta=8".
    for (const QString &setting : env)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    // A question asked on standard input meets the end of the file at once instead of waiting on
    // the terminal of whoever runs the tests.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(REPLAY_PATH, args);
    Replayed replayed;
    // After the kill, the second wait lets the child really end before `process` is destroyed. The
    // result keeps its defaults, so the caller's own checks fail as well.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "driver-replay did not end";
        return replayed;
    }
    replayed.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    replayed.out = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    replayed.err = QString::fromUtf8(process.readAllStandardError());
    QFile written(journal);
    if (written.open(QIODevice::ReadOnly))
        replayed.standInJournal = QString::fromUtf8(written.readAll());
    return replayed;
}

// "call 3, line 6: VendaItem(...): ..." -> 3
QList<int> differingCalls(const QStringList &out)
{
    // The summary line starts with a count, so it never matches. The paper-out test uses a
    // position in this list as a position in the output too, which needs the call lines to come
    // first with nothing between them.
    static const QRegularExpression call(R"(^call (\d+), line \d+: )");
    QList<int> numbers;
    for (const QString &line : out)
        if (const auto m = call.match(line); m.hasMatch())
            numbers << m.captured(1).toInt();
    return numbers;
}

struct Row {
    const char *name;
    const Face *face;
    QStringList script;
    bool onlyPrinting;  // no later call depends on what the printing ones did
    // gtest finds this by its name and prints the row's name in failures instead of the object's
    // raw bytes.
    friend void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }
};

// gtest builds a new fixture for each test, so each one records and replays in an empty folder.
class ReplayOfARecordedRun : public ::testing::TestWithParam<Row> {
protected:
    QTemporaryDir folder;
};

TEST_P(ReplayOfARecordedRun, AgainstAFreshStandInEveryCallAnswersTheSame)
{
    const Row &row = GetParam();
    const QString journal = record(*row.face, row.script, folder.path());
    const Replayed replayed = replay({journal, "--driver", standIn(*row.face)}, folder.path());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err.toStdString()
                                    << replayed.out.join('\n').toStdString();
    // Fatal, since out[0] is read next. The single line is the summary: no call line may come
    // before it.
    ASSERT_EQ(replayed.out.size(), 1) << replayed.out.join('\n').toStdString();
    // `\1` repeats the first number: "57 of 57 calls made: 57 the same, 0 different" matches,
    // while "56 of 57" does not, whatever the length of the recording.
    EXPECT_TRUE(QRegularExpression(R"(^(\d+) of \1 calls made: \1 the same, 0 different$)")
                    .match(replayed.out[0])
                    .hasMatch())
        << replayed.out[0].toStdString();
    EXPECT_TRUE(replayed.err.isEmpty()) << "no question against our stand-in: "
                                        << replayed.err.toStdString();
}

TEST_P(ReplayOfARecordedRun, WithThePaperOutExactlyThePrintingCallsDifferDecoded)
{
    const Row &row = GetParam();
    const QString journal = record(*row.face, row.script, folder.path());
    const Replayed replayed =
        replay({journal, "--driver", standIn(*row.face)}, folder.path(), {"paper-out"});
    EXPECT_EQ(replayed.exitCode, 1) << replayed.err.toStdString();
    // The stand-in notes each call the paper changed: each of those differs,
    // answering that the paper is out. Any other difference is a later call
    // that found the printer otherwise for it (no coupon was opened), and
    // says something else.
    QList<int> noted;
    const QStringList calls = replayed.standInJournal.split('\n', Qt::SkipEmptyParts);
    for (int i = 0; i < calls.size(); ++i)
        if (calls[i].contains("[paper-out"))
            noted << i + 1;
    // With nothing noted, the last loop would have nothing to check and pass.
    ASSERT_FALSE(noted.isEmpty());
    const QList<int> differing = differingCalls(replayed.out);
    const QString paperOut = QString("replayed ") + row.face->paperOut;
    const QRegularExpression quiet(row.face->quiet);
    for (int i = 0; i < differing.size(); ++i) {
        const QString &line = replayed.out[i];
        // Comparing the two truths checks both ways: a noted call must answer that the paper is
        // out, and a call not noted must not.
        EXPECT_EQ(line.contains(paperOut), noted.contains(differing[i]))
            << "only the calls the paper changed answer " << paperOut.toStdString() << ": "
            << line.toStdString();
        if (row.onlyPrinting) {
            EXPECT_FALSE(quiet.match(line.section(": ", 1)).hasMatch())
                << "a call that does not print differs: " << line.toStdString();
        }
    }
    // Equal lists mean the same calls in the same order and no others. Rows without the flag get
    // only the check below, that no noted call is absent from the report.
    if (row.onlyPrinting) {
        EXPECT_EQ(differing, noted) << replayed.out.join('\n').toStdString();
    }
    for (int number : noted)
        EXPECT_TRUE(differing.contains(number)) << "call " << number << " the paper changed";
}

// Each row runs through both tests above. The row names become part of the test names, so they
// must be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Programs, ReplayOfARecordedRun,
    ::testing::Values(
        Row{"cupomtef_whole_sale", &kCupomtef, listOf(fiscal::expected::kCupomtefWholeSale), true},
        Row{"kesta_every_action", &kKesta, listOf(fiscal::expected::kKestaEveryAction), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReplayAgainstADriverAnsweringOtherwiseAtOneCall, ReportsThatCallAndOnlyIt)
{
    QTemporaryDir folder;
    const QString journal =
        record(kKesta, listOf(fiscal::expected::kKestaEveryAction), folder.path());
    // The stand-in, scripted to answer its one AbreGaveta with 8.
    const Replayed replayed = replay({journal, "--driver", standIn(kKesta)}, folder.path(), {},
                                     {"VIRTUAL_PRINTER_SCRIPT=AbreGaveta=8"});
    EXPECT_EQ(replayed.exitCode, 1);
    ASSERT_EQ(replayed.out.size(), 2) << replayed.out.join('\n').toStdString();
    std::string offline;
    // Takes the expected wording from the decoder itself, so the test does not carry a second copy
    // of the text for 8.
    kesta::TraduzRetorno(8, offline);
    EXPECT_TRUE(QRegularExpression(R"(: AbreGaveta\(\): answer recorded \d+ Comando OK!, replayed 8 )")
                    .match(replayed.out[0])
                    .hasMatch() &&
                replayed.out[0].endsWith(QString::fromStdString(offline)))
        << replayed.out[0].toStdString();
    const QString where = replayed.out[0].section(':', 0, 0);  // "call N, line L"
    EXPECT_TRUE(replayed.out[1].endsWith(" 1 different; first difference: " + where))
        << replayed.out[1].toStdString();
}

TEST(ReplayInJsonLines, EveryLineIsOneObjectACallThenTheSummary)
{
    QTemporaryDir folder;
    const QString journal =
        record(kCupomtef, listOf(fiscal::expected::kCupomtefWholeSale), folder.path());
    // The paper is out so that the output holds calls with differences, not only matching ones.
    const Replayed replayed =
        replay({journal, "--driver", standIn(kCupomtef), "--json"}, folder.path(), {"paper-out"});
    ASSERT_GE(replayed.out.size(), 2);
    int calls = 0;
    for (const QString &line : replayed.out) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        ASSERT_TRUE(document.isObject()) << line.toStdString();
        const QJsonObject object = document.object();
        if (object.contains("summary")) {
            // Compares addresses, not texts: `line` refers into the list, so this holds only for
            // the last element itself.
            EXPECT_EQ(&line, &replayed.out.last()) << "the summary comes last";
            EXPECT_EQ(object["summary"].toObject()["made"].toInt(), calls);
            continue;
        }
        ++calls;
        // Numbers must run from 1 without a gap. A missing field reads as 0 and fails here.
        EXPECT_EQ(object["call"].toInt(), calls);
        EXPECT_TRUE(object["function"].toString().startsWith("DLLQ7_")) << line.toStdString();
        EXPECT_TRUE(object["recorded"].toObject().contains("answer")) << line.toStdString();
        // Leaving out both fields fails too: the missing flag reads as false, the missing array as
        // empty, which is true.
        EXPECT_EQ(object["same"].toBool(), object["differences"].toArray().isEmpty())
            << line.toStdString();
    }
    EXPECT_GT(calls, 10);
}

// A journal written by hand into the folder.
QString written(const QString &folder, const QString &text)
{
    const QString path = QDir(folder).filePath("hand.txt");
    QFile file(path);
    // An ASSERT would not compile here, as it returns without a value. The file closes when the
    // function returns, so the text is on disk before a replay opens it.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    return path;
}

const QString kThreeCalls = "InicializaDLL(\"COM1\") = 0\nAbreGaveta() = 0\nFinalizaDLL() = 0\n";

TEST(ReplayOfAFaultingCall, ReportsTheFaultInTheFaultBoxsWordsAndEndsThere)
{
    const struct {
        const char *kind;
        const char *words;
    } rows[] = {
        {"read", "faulted: Violação de acesso"},
        {"write", "faulted: Violação de acesso"},
        {"stack", "faulted: Estouro de pilha"},
    };
    for (const auto &row : rows) {
        QTemporaryDir folder;
        const Replayed replayed =
            replay({written(folder.path(), kThreeCalls), "--driver", standIn(kKesta)}, folder.path(),
                   {}, {QString("VIRTUAL_PRINTER_FAULT=AbreGaveta:") + row.kind});
        EXPECT_EQ(replayed.exitCode, 1) << row.kind << replayed.err.toStdString();
        ASSERT_EQ(replayed.out.size(), 2) << row.kind << replayed.out.join('\n').toStdString();
        EXPECT_TRUE(replayed.out[0].startsWith("call 2, line 2: AbreGaveta(): ")) << replayed.out[0].toStdString();
        EXPECT_TRUE(replayed.out[0].contains(row.words)) << row.words << "\n" << replayed.out[0].toStdString();
        EXPECT_TRUE(replayed.out[0].contains("durante AbreGaveta")) << replayed.out[0].toStdString();
        // Call 1 answers 0 as recorded, call 2 faults and counts as made and different, and call 3
        // is never made: 2 of 3, 1 and 1.
        EXPECT_EQ(replayed.out[1].toStdString(),
                  "2 of 3 calls made: 1 the same, 1 different; first difference: call 2, line 2; "
                  "call 2 faulted");
    }
}

TEST(ReplayOfACallThatNeverReturns, EndsAtTheTimeLimitSayingWhich)
{
    QTemporaryDir folder;
    // The 300 ms limit lies far below the 60 seconds that replay() itself waits, so driver-replay
    // has to end by its own limit and not by being killed.
    const Replayed replayed = replay(
        {written(folder.path(), kThreeCalls), "--driver", standIn(kKesta), "--timeout", "300"},
        folder.path(), {"slow 30000"});
    EXPECT_EQ(replayed.exitCode, 1) << replayed.err.toStdString();
    ASSERT_EQ(replayed.out.size(), 2) << replayed.out.join('\n').toStdString();
    EXPECT_EQ(replayed.out[0].toStdString(),
              "call 1, line 1: InicializaDLL(\"COM1\"): did not return within 300 ms");
    EXPECT_TRUE(replayed.out[1].endsWith("; call 1 did not return")) << replayed.out[1].toStdString();
}

TEST(ReplayAgainstALibraryOfAnotherMachine, IsRefusedWithTheLoadersWords)
{
    QTemporaryDir folder;
    // The start of a 32-bit x86 ELF shared object.
    QByteArray elf32("\x7f" "ELF\x01\x01\x01", 7);
    // Fills the 7 bytes up to the 16 that open an ELF header. The literal above is broken after
    // \x7f because the E of ELF is a hex digit and would be read into the escape.
    elf32.append(QByteArray(9, '\0'));
    // The length is given because the bytes contain zeros; without it the array would stop at the
    // first one.
    elf32.append(QByteArray("\x03\x00\x03\x00\x01\x00\x00\x00", 8));
    elf32.append(QByteArray(200, '\0'));
    const QString library = QDir(folder.path()).filePath("libDllmarv3.so");
    QFile file(library);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(elf32);
    // Closed here so that the bytes have left the buffer before driver-replay tries to load the
    // file.
    file.close();
    const Replayed replayed =
        replay({written(folder.path(), kThreeCalls), "--driver", library}, folder.path());
    // Refusal has a code of its own, apart from the 1 for differences, and comes before any call
    // is reported.
    EXPECT_EQ(replayed.exitCode, 2);
    EXPECT_TRUE(replayed.err.contains("cannot be loaded: ") && replayed.err.contains("ELFCLASS32"))
        << replayed.err.toStdString();
    EXPECT_TRUE(replayed.out.isEmpty());
}

TEST(ReplayOptions, FirstStopsAtTheFirstDifferenceAndIgnoreSkipsAFunctionsAnswers)
{
    QTemporaryDir folder;
    const QString journal =
        record(kCupomtef, listOf(fiscal::expected::kCupomtefWholeSale), folder.path());
    const Replayed first = replay({journal, "--driver", standIn(kCupomtef), "--first"},
                                  folder.path(), {"paper-out"});
    EXPECT_EQ(first.exitCode, 1);
    // One differing call and the summary. The paper stays out, so without --first later printing
    // calls could add lines.
    ASSERT_EQ(first.out.size(), 2) << first.out.join('\n').toStdString();
    EXPECT_TRUE(first.out[1].endsWith("; stopped at the first difference")) << first.out[1].toStdString();

    const Replayed ignoring =
        replay({journal, "--driver", standIn(kCupomtef), "--ignore", "DLLQ7_ExecutaComando"},
               folder.path(), {"paper-out"});
    // The paper is still out, so exit code 0 means that every difference in this recording lies in
    // that one function's answers.
    EXPECT_EQ(ignoring.exitCode, 0) << ignoring.out.join('\n').toStdString();
}

TEST(ReplayOptions, PacedKeepsTheRecordedTimeBetweenCalls)
{
    QTemporaryDir folder;
    // The timed form has two lines a call, one as it starts and one as it returns. The starts at
    // .000 and .400 are 400 ms apart.
    const QString journal = written(folder.path(),
                                    "10:00:00.000 1 InicializaDLL(\"COM1\") ...\n"
                                    "10:00:00.001 1 InicializaDLL(\"COM1\") = 0 [1.000 ms]\n"
                                    "10:00:00.400 1 FinalizaDLL() ...\n"
                                    "10:00:00.401 1 FinalizaDLL() = 0 [1.000 ms]\n");
    QElapsedTimer timer;
    timer.start();
    const Replayed paced =
        replay({journal, "--driver", standIn(kKesta), "--paced"}, folder.path());
    // Only a lower bound: the timer also covers starting the process, and a busy machine adds
    // more.
    EXPECT_GE(timer.elapsed(), 400) << "the second call 400 ms after the first";
    EXPECT_EQ(paced.exitCode, 0) << paced.out.join('\n').toStdString();
}

TEST(ReplayStats, SumsUpEachFunctionOfARecordedRun)
{
    QTemporaryDir folder;
    const QString journal =
        record(kCupomtef, listOf(fiscal::expected::kCupomtefWholeSale), folder.path());
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<QString, int> counted;
    // Counts only return lines that answered 0: "10:00:00.401 1 FinalizaDLL() = 0 [1.000 ms]" adds
    // one to FinalizaDLL, its "..." line nothing. A call answering otherwise would leave the count
    // below the total in the statistics.
    static const QRegularExpression returned(R"(^\S+ \d+ (\w+)\(.*\) = 0 \[\d+\.\d{3} ms\]$)");
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n'))
        if (const auto m = returned.match(line); m.hasMatch())
            ++counted[m.captured(1)];
    // If no journal line matched the pattern, the loop over the functions would check nothing and
    // pass.
    ASSERT_FALSE(counted.empty());
    const Replayed stats = replay({"--stats", journal}, folder.path());
    EXPECT_EQ(stats.exitCode, 0) << stats.err.toStdString();
    const QString text = stats.out.join('\n');
    for (const auto &[function, calls] : counted) {
        EXPECT_TRUE(text.contains(QString("%1: %2 calls, 0 failed").arg(function).arg(calls)))
            << function.toStdString() << " " << calls << "\n" << text.toStdString();
    }
    // The times change from run to run, so only the fixed words around them are checked.
    EXPECT_TRUE(text.contains("ms: shortest ")) << text.toStdString();
    EXPECT_TRUE(text.contains("slowest calls:")) << text.toStdString();
}

}  // namespace
