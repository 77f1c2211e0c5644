// The real programs on the stand-in drivers, driven by the robot, with the
// virtual printer's window open on its folder: what the window shows is what
// the program did, and the window's switches change what the program gets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <string>

#include "calls.h"
#include "faces.h"
#include "cupomtefsale.h"
#include "kestasale.h"
#include "memoryfile.h"
#include "memoryview.h"
#include "paperview.h"
#include "printerfolder.h"
#include "mainwindow.h"
#include "programrun.h"
#include "returncodes.h"
#include "tape.h"
#include "impressoradesign.h"

namespace {

using fiscal::test::expectCleanEnd;
using fiscal::test::lines;
using fiscal::test::Outcome;
using fiscal::test::ProgramRun;
using impressora::PaperFormat;

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// A file that cannot be opened reads as empty text. Before a program has written its journal, the
// checks thus see no calls and no lines instead of failing.
std::string fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The programs' runs, all on the four files of one folder the window shows.
class ProgramsWithTheWindow : public ::testing::Test {
protected:
    // The window is opened on the folder before any program has run there, so what it shows later
    // must come through its watch on the files. A failed assertion here keeps the test's body from
    // running.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        window.open(impressora::filesInFolder(m_folder.path().toStdString()));
        window.show();
    }

    // The program with its printer's four files in the window's folder.
    ProgramRun onThisFolder(const char *program)
    {
        // The four variables name the files the window was opened on. Programs run one after
        // another in a test share them too, so a later run finds the tape, journal, state and
        // control that the earlier one left.
        ProgramRun run(program);
        for (const auto &[name, file] : {std::pair{"VIRTUAL_PRINTER_TAPE", "tape.txt"},
                                         {"VIRTUAL_PRINTER_JOURNAL", "journal.txt"},
                                         {"VIRTUAL_PRINTER_STATE", "state.txt"},
                                         {"VIRTUAL_PRINTER_CONTROL", "control"}})
            run.env(name, m_folder.filePath(file));
        return run;
    }

    // Runs the whole script and then waits, up to five seconds each, for the calls and for the
    // tape to reach the window. The files are read again at each try, so the window is compared
    // with what they hold at that moment. The outcome goes back to the caller, who has to check
    // how the program ended.
    Outcome run(const QStringList &script, const char *program = KESTA_PATH)
    {
        ProgramRun run = onThisFolder(program);
        const Outcome outcome = run.run(script);
        // What the program did reaches the window through its change watch.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window.callsModel().rowCount() == callLines(); }, 5000))
            << "calls shown " << window.callsModel().rowCount() << " of " << callLines();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.session()->tape().text(0, SIZE_MAX) == path("tape.txt"); },
                                    5000));
        return outcome;
    }

    // Runs the script with the window checked after each of its steps.
    Outcome runCheckingEachStep(const QStringList &script, const char *program)
    {
        ProgramRun run = onThisFolder(program);
        // The callback gets the index of the step just done, which names that step in the message
        // of any check that fails inside it.
        return run.run(script, [&](int step) {
            SCOPED_TRACE("after \"" + script[step].toStdString() + "\"");
            expectStepShown();
        });
    }

    // What the core reads from the files now, shown through the window's own
    // change watch: every call with its decoded answer, every memory row,
    // each document of the paper as the tape holds it.
    void expectStepShown()
    {
        // The expected calls are worked out from the journal's text alone, without the window. The
        // journal is read once here, so the count waited for stays the same during the whole
        // check.
        impressora::Calls calls;
        calls.append(path("journal.txt"));
        const int count = int(calls.count());
        const auto lastAnswer = [&] { return count == 0 ? "" : calls.row(std::size_t(count) - 1, 0).answer; };
        // The row count is compared first, so that the last row exists before its cell is read,
        // and with no calls no cell is read at all. The last answer is waited for as well, since
        // the number of rows alone does not tell that its text is in place.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return window.callsModel().rowCount() == count &&
                       (count == 0 || cell(count - 1, impressora::design::CallColumn::Answer) == lastAnswer());
            },
            5000))
            << "calls shown " << window.callsModel().rowCount() << " of " << count;
        // If the wait above ran out, the two counts may differ. Only the rows both sides have are
        // compared, so neither is read past its end.
        for (int row = 0; row < std::min(count, window.callsModel().rowCount()); ++row) {
            const impressora::CallRow expected = calls.row(std::size_t(row), 0);
            // The four cells are joined into one text, so a failure shows the whole call and not
            // just the cell that differs.
            EXPECT_EQ(cell(row, impressora::design::CallColumn::Function) + "(" + cell(row, impressora::design::CallColumn::Arguments) +
                          ") " + cell(row, impressora::design::CallColumn::Answer) + " " + cell(row, impressora::design::CallColumn::Notes),
                      expected.function + "(" + expected.arguments + ") " + expected.answer + " " + expected.notes)
                << "call " << row;
        }

        impressora::MemoryView memory;
        // The second argument tells whether the state file is missing, which the text alone cannot
        // say: fileText gives the same empty text for a missing file and an empty one.
        memory.update(path("state.txt"), !QFile::exists(m_folder.filePath("state.txt")));
        const auto &rows = memory.rows();
        const QAbstractItemModel &model = *window.memoryTable().model();
        const auto shownRow = [&](int row) {
            return utf8(model.index(row, 0).data().toString()) + " " + utf8(model.index(row, 1).data().toString());
        };
        // The counts must agree before the rows are compared, so that each index used below exists
        // in the model.
        const auto memoryShown = [&] {
            if (model.rowCount() != int(rows.size()))
                return false;
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (shownRow(int(i)) != rows[i].label + " " + rows[i].value)
                    return false;
            return true;
        };
        // The wait only says yes or no. When it runs out, the rows are compared once more one by
        // one, so that the failure names those that differ.
        if (!QTest::qWaitFor(memoryShown, 5000)) {
            ASSERT_EQ(model.rowCount(), int(rows.size())) << "memory rows";
            for (std::size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(shownRow(int(i)), rows[i].label + " " + rows[i].value) << "memory row " << i;
        }

        const std::string printed = path("tape.txt");
        impressora::Tape tape;
        tape.append(printed);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.session()->tape().text(0, SIZE_MAX) == printed; }, 5000))
            << "the paper holds the tape";
        // Fatal, because the loop below takes its line numbers from the expected tape and uses
        // them on the window's paper. With different pieces of paper each comparison would be
        // about the wrong lines. It leaves only this method, and the program's run goes on.
        ASSERT_EQ(window.session()->tape().documentCount(), tape.documentCount()) << "pieces of paper";
        const QString saved = m_folder.filePath("piece.txt");
        for (std::size_t d = 0; d < tape.documentCount(); ++d) {
            const impressora::Document &document = tape.document(d);
            // Selecting a document's first line is what chooses the piece that saveDocument
            // writes. Each piece goes over the one before in the same file, so it has to be read
            // back before the next turn.
            window.paper().selectLine(document.firstLine);
            EXPECT_EQ(utf8(window.saveDocument(PaperFormat::Text, saved)), "");
            EXPECT_EQ(fileText(saved), tape.text(document.firstLine, document.lineCount))
                << "document " << d << ": " << document.title;
        }
        // The loop leaves the last document selected, so the paper is set to follow again before
        // the program's next step.
        window.paper().follow();
    }

    std::string path(const char *file) const { return fileText(m_folder.filePath(file)); }
    // Counts line ends, so a last line still without its end is not yet a call.
    int callLines() const
    {
        const std::string journal = path("journal.txt");
        return int(std::count(journal.begin(), journal.end(), '\n'));
    }

    // The column is found by its id and not by a fixed position, so the design can reorder its
    // columns without breaking the tests. A column the design does not have gives a text that no
    // expected cell matches.
    std::string cell(int row, impressora::design::CallColumn column)
    {
        const auto &columns = impressora::design::calls.columns;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].id == column)
                return utf8(window.callsModel().index(row, int(i)).data().toString());
        return "(no such column)";
    }
    // The label is in column 0 and its value in column 1. The first row with exactly this label
    // answers, and a missing label gives an empty text, which fails the comparison with a COO of
    // six digits.
    std::string memoryValue(const std::string &label)
    {
        const QAbstractItemModel &model = *window.memoryTable().model();
        for (int row = 0; row < model.rowCount(); ++row)
            if (utf8(model.index(row, 0).data().toString()) == label)
                return utf8(model.index(row, 1).data().toString());
        return "";
    }
    // Rows come in the order the window shows them, so the first and last elements are the
    // earliest and latest shown.
    std::vector<int> rowsOf(const std::string &function)
    {
        std::vector<int> rows;
        for (int row = 0; row < window.callsModel().rowCount(); ++row)
            if (cell(row, impressora::design::CallColumn::Function) == function)
                rows.push_back(row);
        return rows;
    }

    // Declared before the window on purpose: members are destroyed in reverse order, so the window
    // is gone before the folder it watches is removed.
    QTemporaryDir m_folder;
    impressora::qt::MainWindow window;
};

// The expected words come from the same decoder the driver's function has, so the tests give codes
// and not sentences. The function must be one that has a face, as the result of faceOf is used at
// once.
std::string decoded(const std::string &function, int code)
{
    return fiscal::faces::faceOf(function)->decode(function, code);
}

std::string kestaSentence(int code)
{
    std::string sentence;
    kesta::TraduzRetorno(code, sentence);
    return sentence;
}

// The steps are read as UTF-8, so accented text in a script reaches the program as written.
QStringList script(std::initializer_list<const char *> lines)
{
    QStringList list;
    for (const char *line : lines)
        list << QString::fromUtf8(line);
    return list;
}

TEST_F(ProgramsWithTheWindow, WholeSaleShowsOnThePaperInTheMemoryAndInTheCalls)
{
    const Outcome outcome = run(fiscal::test::listOf(fiscal::expected::kKestaWholeSale));
    expectCleanEnd(outcome);

    // Each call, as the sale expects it, with its answer in words.
    static const QRegularExpression expected(R"(^(\w+) = (-?\d+))");
    std::vector<std::string> shown, wanted;
    for (int row = 0; row < window.callsModel().rowCount(); ++row)
        shown.push_back(cell(row, impressora::design::CallColumn::Function) + " " + cell(row, impressora::design::CallColumn::Answer));
    for (const char *call : fiscal::expected::kKestaWholeSaleCalls) {
        // The pattern has no end anchor, so only the name and the number count. An entry of the
        // form "VendaItem = 33" becomes VendaItem followed by the words for 33, the same shape as
        // the shown texts built above.
        const auto match = expected.match(QString::fromUtf8(call));
        ASSERT_TRUE(match.hasMatch()) << call;
        const std::string function = match.captured(1).toStdString();
        wanted.push_back(function + " " + decoded(function, match.captured(2).toInt()));
    }
    EXPECT_EQ(shown, wanted);

    // The paper is the tape; the memory's COO the state file's.
    const QString roll = m_folder.filePath("roll.txt");
    // An empty answer from saveRoll means the file was written. Only then does comparing it with
    // the tape tell anything.
    EXPECT_EQ(utf8(window.saveRoll(PaperFormat::Text, roll)), "");
    EXPECT_EQ(fileText(roll), path("tape.txt"));
    std::string problem;
    const auto memory = vprinter::parseMemory(path("state.txt"), problem);
    ASSERT_TRUE(memory) << problem;
    char coo[8];
    // The COO is shown with six digits, so 12 is "000012". Eight bytes hold those digits and the
    // terminator.
    std::snprintf(coo, sizeof coo, "%06d", memory->coo);
    EXPECT_EQ(memoryValue("COO"), coo);

    // The item line of "Venda item" selects its call.
    const std::vector<int> sales = rowsOf("VendaItem");
    ASSERT_FALSE(sales.empty());
    const auto [first, count] = window.session()->linesOfCall(window.callsModel().callAt(sales.front()));
    ASSERT_GT(count, 0u);
    // The line is brought into view first, so that the middle of its rectangle is a point the
    // viewport can be clicked on.
    window.paper().showLine(first + count - 1);
    QTest::mouseClick(window.paper().viewport(), Qt::LeftButton, {},
                      window.paper().lineRect(first + count - 1).center());
    EXPECT_EQ(window.callsTable().currentIndex().row(), sales.front());
}

TEST_F(ProgramsWithTheWindow, EachStepOfCupomtefsSaleShowsOnThePaperInTheMemoryAndInTheCalls)
{
    expectCleanEnd(runCheckingEachStep(fiscal::test::listOf(fiscal::expected::kCupomtefWholeSale), CUPOMTEF_PATH));
}

TEST_F(ProgramsWithTheWindow, EachOfKestasActionsShowsOnThePaperInTheMemoryAndInTheCalls)
{
    expectCleanEnd(runCheckingEachStep(fiscal::test::listOf(fiscal::expected::kKestaWholeSale), KESTA_PATH));
    // The second run works on the same folder and window as the first. That is possible because
    // expectStepShown reads the files whole at each step and does not assume that they started
    // empty.
    expectCleanEnd(runCheckingEachStep(fiscal::test::listOf(fiscal::expected::kKestaEveryAction), KESTA_PATH));
}

TEST_F(ProgramsWithTheWindow, PaperOutFromTheWindowIsFaltaPapelInKestaAndOffPrintingGoesOn)
{
    const auto &switches = impressora::design::conditions.switches;
    // The switch is found by the condition it sets, not by its place in the window. The loop has
    // no other end, so it relies on the design having a switch for paperOut.
    std::size_t paperOut = 0;
    while (switches[paperOut].condition != &vprinter::Conditions::paperOut)
        ++paperOut;
    // Switched before the program starts, so the condition already holds when its first call
    // reaches the printer.
    window.switchBox(paperOut).click();

    const Outcome refused = run(script({"click Button1", "click Button8", "click Button2", "quit"}));
    expectCleanEnd(refused);
    // The program must show its user the sentence for 87, the code the sale gets with the paper
    // out. The sentence is taken from the program's own translation of that code.
    EXPECT_TRUE(refused.log.contains(QString(R"(box none "Kesta" "%1")")
                                         .arg(QString::fromStdString(kestaSentence(87)))))
        << refused.log.join('\n').toStdString();
    const std::vector<int> sales = rowsOf("VendaItem");
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(cell(sales[0], impressora::design::CallColumn::Answer), decoded("VendaItem", 87));
    EXPECT_NE(cell(sales[0], impressora::design::CallColumn::Notes).find("paper-out"), std::string::npos)
        << cell(sales[0], impressora::design::CallColumn::Notes);
    // Taken between the two runs, so that growth of the tape after it can only be the second run's
    // printing.
    const std::size_t linesBefore = window.session()->tape().lineCount();

    window.switchBox(paperOut).click();
    const Outcome printed = run(script({"click Button1", "click Button10", "click Button17", "click Button8",
                                        "click Button2", "quit"}));
    expectCleanEnd(printed);
    // The journal goes on from the first run, so both sales are there: row 0 of this list is the
    // refused one and row 1 the one made with paper.
    const std::vector<int> after = rowsOf("VendaItem");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(cell(after[1], impressora::design::CallColumn::Answer), decoded("VendaItem", 33));
    EXPECT_EQ(cell(after[1], impressora::design::CallColumn::Notes), "");
    EXPECT_GT(window.session()->tape().lineCount(), linesBefore) << "printing goes on";
}

TEST_F(ProgramsWithTheWindow, CupomtefsWholeSaleShowsEachCallAndItsItemLineSelectsVendeItem)
{
    const Outcome outcome = run(fiscal::test::listOf(fiscal::expected::kCupomtefWholeSale), CUPOMTEF_PATH);
    expectCleanEnd(outcome);

    // Each call as the sale's journal has it, its answer in the face's words;
    // the driver's handle is whatever number it gave.
    ASSERT_GT(window.callsModel().rowCount(), 0);
    // The handle differs from run to run, so it is read from the first call's answer and put in
    // place of HANDLE in each expected line. The rows must not be empty by then, as std::stoi
    // throws on a text without a number.
    const QString handle = QString::number(std::stoi(cell(0, impressora::design::CallColumn::Answer)));
    // Group 1 is the call with its arguments, group 2 the bare name and group 4 the code. From
    // VendaItem("1") = 33 they are VendaItem("1"), VendaItem and 33. The name is needed alone
    // because the decoder goes by function.
    static const QRegularExpression expected(R"(^((\w+)\((.*)\)) = (-?\d+)$)");
    std::vector<std::string> shown, wanted;
    int vendeItem = -1;
    for (int row = 0; row < window.callsModel().rowCount(); ++row) {
        const std::string arguments = cell(row, impressora::design::CallColumn::Arguments);
        shown.push_back(cell(row, impressora::design::CallColumn::Function) + "(" + arguments + ") " +
                        cell(row, impressora::design::CallColumn::Answer));
        // Here the item is sold through a call that carries VendeItem as an argument, so the row
        // is found by its arguments and not by its function. If several match, the last one is
        // kept.
        if (arguments == R"(0, "VendeItem")")
            vendeItem = row;
    }
    for (const char *call : fiscal::expected::kCupomtefWholeSaleJournal) {
        const auto match = expected.match(QString::fromUtf8(call).replace(QStringLiteral("HANDLE"), handle));
        ASSERT_TRUE(match.hasMatch()) << call;
        wanted.push_back(match.captured(1).toStdString() + " " +
                         decoded(match.captured(2).toStdString(), match.captured(4).toInt()));
    }
    // Row by row: the first that differs says the most.
    ASSERT_EQ(shown.size(), wanted.size());
    // Stops at the first difference, since after one missing or extra call each later row would
    // differ too. The equal sizes checked above keep the index inside both lists.
    for (std::size_t i = 0; i < shown.size(); ++i)
        ASSERT_EQ(shown[i], wanted[i]) << "row " << i;

    const QString roll = m_folder.filePath("roll.txt");
    EXPECT_EQ(utf8(window.saveRoll(PaperFormat::Text, roll)), "");
    EXPECT_EQ(fileText(roll), path("tape.txt"));

    // Still -1 if no row matched, which must not reach callAt as a row.
    ASSERT_GE(vendeItem, 0) << "a VendeItem call";
    const auto [first, count] = window.session()->linesOfCall(window.callsModel().callAt(vendeItem));
    ASSERT_GT(count, 0u) << "VendeItem printed its item";
    window.paper().showLine(first);
    QTest::mouseClick(window.paper().viewport(), Qt::LeftButton, {}, window.paper().lineRect(first).center());
    EXPECT_EQ(window.callsTable().currentIndex().row(), vendeItem);
}

}  // namespace
