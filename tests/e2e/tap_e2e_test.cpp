// The real programs with the tap in front of the stand-in driver, which sits
// in a folder of its own as a vendor's driver would: the tap's journal tells
// the same calls as the stand-in's own, the user sees the same boxes, and
// whatever the target does wrong stays the target's.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <future>

#include "cupomtefsale.h"
#include "kestasale.h"
#include "programrun.h"

using fiscal::test::expectCleanEnd;
using fiscal::test::lines;
using fiscal::test::listOf;
using fiscal::test::matching;
using fiscal::test::Outcome;
using fiscal::test::ProgramRun;

namespace {

// Pairs a program with the driver library it loads and the title its boxes carry. Test rows hold
// pointers to the two constants below, and the fault test tells the programs apart by comparing
// these addresses, so a row must point at the constants, never at a copy.
struct Face {
    const char *program;
    const char *library;  // the driver's file name, the tap's too
    const char *title;
};

const Face kCupomtef{CUPOMTEF_PATH, "libDllQ7.so", "cupomtef"};
const Face kKesta{KESTA_PATH, "libDllmarv3.so", "Kesta"};

// The stand-in copied into a folder of its own under `name`.
class Vendor {
public:
    // `name` may differ from the driver's own file name. The fault tests use that to tell the
    // target's name from the tap's in a box.
    Vendor(const Face &face, const QString &name) : m_path(m_folder.filePath(name))
    {
        QFile::copy(QDir(STAND_IN_DIR).filePath(face.library), m_path);
    }
    const QString &path() const { return m_path; }

private:
    // Declared before m_path because members are initialised in this order and m_path is built
    // from the folder. The folder is deleted with the Vendor, so a Vendor must outlive every run
    // that loads from it.
    QTemporaryDir m_folder;
    QString m_path;
};

// A run of `face`'s program that loads the tap, with its journal in the run's folder.
struct TappedRun {
    TappedRun(const Face &face, const QString &target) : run(face.program)
    {
        run.libraryPath(TAP_DIR);
        // A null string leaves the variable unset, which is the "no setting at all" case; an empty
        // but non-null string would still be set.
        if (!target.isNull())
            run.env("DRIVER_TAP_TARGET", target);
        // The constructor's body runs after `run` is built, so its folder is already known here. A
        // test that wants another journal sets the same variable again before it starts the
        // program.
        run.env("DRIVER_TAP_JOURNAL", journalPath());
    }
    QString journalPath() const { return QDir(run.folder()).filePath("tap.txt"); }
    ProgramRun run;
};

// The tap's journal split by kind of line, time, process id and duration cut.
struct TapJournal {
    // A call that never comes back has an entry here and none in `returns`, so the two lists can
    // differ in length.
    QStringList starts;   // "Function(args)"
    QStringList returns;  // "Function(args) = result"
    // Runs parallel to `returns` and `pids`: index i speaks of the same call in all three.
    QList<double> milliseconds;
    QStringList pids;     // of the returns
    QStringList told;     // why the target cannot serve
    QStringList other;
    // Each non-empty line in file order, whichever list it also went to; the order checks work on
    // this one.
    QStringList all;
};

// A file that cannot be opened gives an empty journal, not a failure of its own, so callers must
// assert that they found what they expect.
TapJournal readTapJournal(const QString &path)
{
    // The process id is group 1 of every pattern built on this, so a pattern's own text begins at
    // group 2.
    static const QString stamp = R"(^\d\d:\d\d:\d\d\.\d{3} (\d+) )";
    static const QRegularExpression start(stamp + R"((\w+\(.*\)) \.\.\.$)");
    // For example, `12:00:00.123 4567 InicializaDLL("COM1") = 0 [300.412 ms]` gives the return
    // `InicializaDLL("COM1") = 0`, pid 4567 and 300.412 ms. The greedy `.*` runs to the last
    // fitting parenthesis, so parentheses inside an argument stay in it. No line fits both this
    // and `start`, as their endings differ.
    static const QRegularExpression done(stamp + R"((\w+\(.*\) = -?\d+) \[(\d+\.\d{3}) ms\]$)");
    static const QRegularExpression told(stamp + "tap: (.*)$");
    TapJournal journal;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return journal;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        journal.all << line;
        if (const auto m = start.match(line); m.hasMatch()) {
            journal.starts << m.captured(2);
        } else if (const auto m = done.match(line); m.hasMatch()) {
            journal.returns << m.captured(2);
            journal.pids << m.captured(1);
            journal.milliseconds << m.captured(3).toDouble();
        } else if (const auto m = told.match(line); m.hasMatch()) {
            journal.told << m.captured(2);
        } else {
            journal.other << line;
        }
    }
    return journal;
}

// Text without a parenthesis comes back whole, since left() with -1 returns the entire string.
QString functionOf(const QString &call) { return call.left(call.indexOf('(')); }

// Every call's start line comes right before its return line.
void expectEachCallStartsThenReturns(const TapJournal &journal)
{
    // Two lines for each return plus the told ones must make up the whole journal: two calls and
    // one told line are five lines. A missing start, a start without a return or an unreadable
    // line upsets the sum. The ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(journal.all.size(), 2 * journal.returns.size() + journal.told.size())
        << journal.all.join('\n').toStdString();
    int call = 0;
    // Stops one short of the end so that the line after a start can be read. A start on the very
    // last line is therefore not counted, and the final comparison shows it.
    for (int i = 0; i + 1 < journal.all.size(); ++i) {
        if (!journal.all[i].endsWith(" ..."))
            continue;
        // The space before and the parenthesis after make this the whole function name, not the
        // tail or beginning of a longer one.
        EXPECT_TRUE(journal.all[i + 1].contains(" " + functionOf(journal.starts[call]) + "("))
            << journal.all[i].toStdString() << "\n" << journal.all[i + 1].toStdString();
        ++call;
    }
    EXPECT_EQ(call, journal.returns.size());
}

struct SaleRow {
    const char *name;
    const Face *face;
    QStringList script;
    friend void PrintTo(const SaleRow &row, std::ostream *os) { *os << row.name; }
};

class TapInFrontOfTheStandIn : public ::testing::TestWithParam<SaleRow> {};

TEST_P(TapInFrontOfTheStandIn, JournalsTheStandInsCallsAndTheUserSeesTheSameBoxes)
{
    const SaleRow &row = GetParam();
    const Outcome direct = ProgramRun(row.face->program).run(row.script);
    expectCleanEnd(direct);

    // The target keeps the tap's own file name, so here only its folder tells the two libraries
    // apart.
    const Vendor vendor(*row.face, row.face->library);
    TappedRun tapped(*row.face, vendor.path());
    const Outcome outcome = tapped.run.run(row.script);
    expectCleanEnd(outcome);
    const TapJournal journal = readTapJournal(tapped.journalPath());

    // Two empty journals would be equal, so without this a run that made no driver calls would
    // pass the next comparison.
    ASSERT_FALSE(outcome.journal.isEmpty());
    EXPECT_EQ(lines(journal.returns), lines(outcome.journal));
    EXPECT_TRUE(journal.told.isEmpty()) << journal.told.join('\n').toStdString();
    EXPECT_TRUE(journal.other.isEmpty()) << journal.other.join('\n').toStdString();
    expectEachCallStartsThenReturns(journal);
    EXPECT_EQ(lines(outcome.log), lines(direct.log));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, TapInFrontOfTheStandIn,
    ::testing::Values(
        SaleRow{"cupomtef_whole_sale", &kCupomtef, listOf(fiscal::expected::kCupomtefWholeSale)},
        SaleRow{"kesta_whole_sale", &kKesta, listOf(fiscal::expected::kKestaWholeSale)},
        SaleRow{"kesta_every_action", &kKesta, listOf(fiscal::expected::kKestaEveryAction)}),
    [](const auto &info) { return std::string(info.param.name); });

struct FaultRow {
    const char *kind;
    const Face *face;
    const char *target;  // the vendor's file name
    QString click;
    QString function;
    QStringList connected;     // the connect click's boxes
    QString disconnectedBox;   // the disconnect click's box
    friend void PrintTo(const FaultRow &row, std::ostream *os) { *os << row.kind; }
};

class TapOnAFaultingTarget : public ::testing::TestWithParam<FaultRow> {};

TEST_P(TapOnAFaultingTarget, FaultBoxNamesTheTargetTheWindowLivesAndTheCallStaysUnanswered)
{
    const FaultRow &row = GetParam();
    const Vendor vendor(*row.face, row.target);
    TappedRun tapped(*row.face, vendor.path());
    // "kesta_read" gives "read", and with the row's function the variable below becomes
    // "VendaItem:read".
    const QString kind = QString(row.kind).section('_', 1);
    tapped.run.env("VIRTUAL_PRINTER_FAULT", row.function + ":" + kind);
    // The disconnect after the faulting step is what proves the window still takes clicks.
    const Outcome outcome = tapped.run.run({"click Button1", row.click, "click Button2", "quit"});
    expectCleanEnd(outcome);

    const QStringList expectedStart = row.connected;
    // The log must hold the connect's boxes, the fault's box and the disconnect's box. cupomtef
    // connects without a box, so it has 2 entries with the fault at index 0; Kesta has 3 with the
    // fault at index 1. Asserted because the lines below index by it.
    ASSERT_EQ(outcome.log.size(), expectedStart.size() + 2) << outcome.log.join('\n').toStdString();
    EXPECT_EQ(outcome.log.mid(0, expectedStart.size()), expectedStart);
    const QString &fault = outcome.log[expectedStart.size()];
    EXPECT_TRUE(fault.startsWith(QString(R"(box critical "%1" ")").arg(row.face->title)))
        << fault.toStdString();
    // The module must be the vendor's file, such as libVendorQ7.so, not the tap's libDllQ7.so,
    // although the call went through the tap.
    EXPECT_TRUE(fault.contains(QString("no módulo '%1' durante %2").arg(row.target, row.function)))
        << fault.toStdString();
    EXPECT_EQ(outcome.log.last(), row.disconnectedBox);

    const TapJournal journal = readTapJournal(tapped.journalPath());
    const QStringList faulted = matching(journal.starts, "^" + row.function + "\\(");
    const QStringList answered = matching(journal.returns, "^" + row.function + "\\(");
    // The start line is written before the target is entered, so the faulting call leaves its
    // start behind and no return; over the whole journal, starts outnumber returns by exactly one.
    EXPECT_EQ(faulted.size(), 1) << journal.all.join('\n').toStdString();
    EXPECT_TRUE(answered.isEmpty()) << journal.all.join('\n').toStdString();
    EXPECT_EQ(journal.starts.size(), journal.returns.size() + 1);
    ASSERT_FALSE(journal.returns.isEmpty());
    // The last answered call is the disconnect's, so the tap still passes calls on after a fault.
    EXPECT_TRUE(journal.returns.last().startsWith(row.face == &kCupomtef ? "DLLQ7_EncerraDriver("
                                                                        : "FinalizaDLL("));
}

std::vector<FaultRow> faultRows()
{
    std::vector<FaultRow> rows;
    static std::vector<std::string> names;
    // Rows keep c_str() pointers into these strings, hence the static vector and the reserve:
    // growing past it would move the strings and leave earlier rows dangling. Five kinds for two
    // programs make 10. Raise the number with the list of kinds, and call this function only once,
    // because a second call would append to the same vector.
    names.reserve(10);
    for (const char *kind : {"read", "write", "stack", "divide", "illegal"}) {
        names.push_back(std::string("cupomtef_") + kind);
        rows.push_back({names.back().c_str(), &kCupomtef, "libVendorQ7.so", "click Button3",
                        "DLLQ7_ExecutaComando", {}, R"(box none "cupomtef" "Conexão Encerrada")"});
        names.push_back(std::string("kesta_") + kind);
        rows.push_back({names.back().c_str(), &kKesta, "libVendorMarv3.so", "click Button8",
                        "VendaItem", {R"(box none "Kesta" "Comando OK!")"},
                        R"(box none "Kesta" "Comando OK!")"});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EachKind, TapOnAFaultingTarget, ::testing::ValuesIn(faultRows()),
                         [](const auto &info) { return std::string(info.param.kind); });

TEST(TapOnASlowTarget, DurationShowsTheWait)
{
    const Vendor vendor(kKesta, "libDllmarv3.so");
    TappedRun tapped(kKesta, vendor.path());
    const QString control = QDir(tapped.run.folder()).filePath("control.txt");
    QFile file(control);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("slow 300\n");
    // Closing flushes the setting to disk before the program starts.
    file.close();
    tapped.run.env("VIRTUAL_PRINTER_CONTROL", control);
    const Outcome outcome = tapped.run.run({"click Button1", "quit"});
    expectCleanEnd(outcome);
    const TapJournal journal = readTapJournal(tapped.journalPath());
    // Asserted because the duration at index 0 exists only if a return was read.
    ASSERT_EQ(journal.returns, QStringList{R"(InicializaDLL("COM1") = 0)"})
        << journal.all.join('\n').toStdString();
    // Only a lower bound: a loaded machine may take longer than the 300 ms wait, but never less.
    EXPECT_GE(journal.milliseconds[0], 300.0);
}

struct UnservedRow {
    const char *name;
    // Makes the target in `folder`; a null path: no setting at all.
    QString (*target)(const QString &folder);
    QString told;  // the reason's pattern, %1 the target's path
    QString unansweredFunction;  // only its calls answer off line; empty: all
    friend void PrintTo(const UnservedRow &row, std::ostream *os) { *os << row.name; }
};

QString noTarget(const QString &) { return QString(); }
// Nothing is put at this path, so loading it fails for want of a file.
QString missingTarget(const QString &folder) { return QDir(folder).filePath("libDllQ7.so"); }
QString otherArchitecture(const QString &folder)
{
    // An ELF header of the 32-bit class: a library, but not for this process.
    const QString path = QDir(folder).filePath("libDllQ7.so");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The literal is split after \x7f because a hex escape takes every hex digit that follows, and
    // the E of ELF is one. With the 121 zeros the file is 128 bytes, longer than a 64-bit ELF
    // header, so the loader gets as far as the class and does not refuse the file as too short.
    QByteArray header("\x7f" "ELF\x01\x01\x01", 7);
    header.append(QByteArray(121, '\0'));
    file.write(header);
    return path;
}
QString lackingOneFunction(const QString &)
{
    return QDir(STUB_DIR).filePath("without-DLLQ7_ExecutaComando/libDllQ7.so");
}
QString theTapItself(const QString &) { return QDir(TAP_DIR).filePath("libDllQ7.so"); }
// Looked up by the loader, a bare name finds the tap already loaded.
QString theTapByItsName(const QString &) { return "libDllQ7.so"; }

class TapWhoseTargetCannotServe : public ::testing::TestWithParam<UnservedRow> {};

TEST_P(TapWhoseTargetCannotServe, CallsAnswerOfflineTheJournalSaysWhyOnceAndTheProgramGoesOn)
{
    const UnservedRow &row = GetParam();
    QTemporaryDir folder;
    const QString target = row.target(folder.path());
    TappedRun tapped(kCupomtef, target);
    const Outcome outcome = tapped.run.run({"click Button1", "click Button3", "click Button2", "quit"});
    expectCleanEnd(outcome);
    EXPECT_FALSE(outcome.journalWritten) << "the stand-in ran in the tap's place";

    const TapJournal journal = readTapJournal(tapped.journalPath());
    ASSERT_EQ(journal.told.size(), 1) << journal.all.join('\n').toStdString();
    // The path goes into a regular expression, so its dots and other special characters are
    // escaped to stand for themselves.
    const QString why = row.told.arg(QRegularExpression::escape(target));
    EXPECT_TRUE(QRegularExpression(why).match(journal.told[0]).hasMatch())
        << journal.told[0].toStdString() << "\ndoes not match\n" << why.toStdString();
    EXPECT_TRUE(journal.told[0].endsWith("; its calls answer -2")) << journal.told[0].toStdString();
    // The reason also goes to standard error, led by the library's name, and just once however
    // many calls follow.
    EXPECT_EQ(matching(outcome.standardError.split('\n'), "^libDllQ7\\.so tap: ").size(), 1)
        << outcome.standardError.toStdString();
    expectEachCallStartsThenReturns(journal);

    ASSERT_FALSE(journal.returns.isEmpty());
    for (const QString &call : journal.returns) {
        // With no function named, every call must answer -2. With one named, only its calls are
        // held to that, and the others may answer as the target does.
        const bool unanswered =
            row.unansweredFunction.isEmpty() || functionOf(call) == row.unansweredFunction;
        if (unanswered) {
            EXPECT_TRUE(call.endsWith(" = -2")) << call.toStdString();
        }
    }
    if (!row.unansweredFunction.isEmpty()) {
        EXPECT_EQ(matching(journal.returns, "^" + row.unansweredFunction).size(), 1);
    }
    // The connect failed, or (with the function lacking) the step did.
    EXPECT_EQ(outcome.log.last(), R"(box none "cupomtef" "Conexão Encerrada")");
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, TapWhoseTargetCannotServe,
    ::testing::Values(
        UnservedRow{"no_setting", &noTarget, "^no target: set DRIVER_TAP_TARGET or \"target =\" in \".*/libDllQ7\\.tap\"", {}},
        UnservedRow{"missing_file", &missingTarget, "^target \"%1\" cannot be loaded: .*No such file", {}},
        UnservedRow{"other_architecture", &otherArchitecture, "^target \"%1\" cannot be loaded: .*wrong ELF class", {}},
        UnservedRow{"lacking_a_function", &lackingOneFunction, "^target \"%1\" lacks DLLQ7_ExecutaComando;", "DLLQ7_ExecutaComando"},
        UnservedRow{"the_tap_itself", &theTapItself, "^target \"%1\" is the tap itself;", {}},
        UnservedRow{"the_tap_by_its_name", &theTapByItsName, "^target \"%1\" is the tap itself;", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TwoProgramsTappingAtOnce, ShareOneJournalWithNoLineLostOrMixed)
{
    const QStringList sale = listOf(fiscal::expected::kCupomtefWholeSale);
    const Vendor vendor(kCupomtef, "libDllQ7.so");
    QTemporaryDir shared;
    const QString journalPath = shared.filePath("tap.txt");
    // Each call builds its own TappedRun and so its own run folder; the two threads share only the
    // vendor's library and the journal. The second env call replaces the private journal path set
    // by the constructor.
    auto runOne = [&] {
        TappedRun tapped(kCupomtef, vendor.path());
        tapped.run.env("DRIVER_TAP_JOURNAL", journalPath);
        return tapped.run.run(sale);
    };
    // launch::async forces a thread for each run; the default policy may defer them and run one
    // after the other, with no overlap to test.
    auto first = std::async(std::launch::async, runOne);
    auto second = std::async(std::launch::async, runOne);
    // Both get() calls return only after their programs have ended, so the journal is complete
    // when it is read.
    const Outcome outcomes[] = {first.get(), second.get()};

    const TapJournal journal = readTapJournal(journalPath);
    EXPECT_TRUE(journal.other.isEmpty()) << journal.other.join('\n').toStdString();
    EXPECT_EQ(journal.starts.size(), journal.returns.size());
    QStringList pids = journal.pids;
    pids.removeDuplicates();
    // Asserted because the list below has exactly two places, indexed by a pid's position here.
    // Pids 10, 11, 10 reduce to 10, 11, and the third return joins the first process's calls.
    ASSERT_EQ(pids.size(), 2);
    QList<QStringList> byProcess(2);
    for (int i = 0; i < journal.returns.size(); ++i)
        byProcess[pids.indexOf(journal.pids[i])] << journal.returns[i];
    for (const QStringList &calls : byProcess) {
        const Outcome &outcome =
            outcomes[0].journal == calls ? outcomes[0] : outcomes[1];
        expectCleanEnd(outcome);
        EXPECT_EQ(lines(calls), lines(outcome.journal));
    }
}

}  // namespace
