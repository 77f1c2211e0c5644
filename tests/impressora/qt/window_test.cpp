// The virtual printer's window on a folder while the stand-in driver prints
// into it: the paper, the memory, the calls and their link, the switches,
// a broken state file, saving. Expected texts come from the design and the
// journal's own decoding.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calls.h"
#include "conditions.h"
#include "control.h"
#include "controllines.h"
#include "dllmarv3.h"
#include "driverenv.h"
#include "faces.h"
#include "journalchanges.h"
#include "marv3global.h"
#include "memoryfile.h"
#include "memoryview.h"
#include "formats.h"
#include "paperview.h"
#include "powercut.h"
#include "printerfolder.h"
#include "mainwindow.h"
#include "snapshots.h"
#include "impressoradesign.h"

namespace {

using impressora::PaperFormat;
using impressora::qt::MainWindow;

// toStdString encodes as UTF-8 whatever the locale, so accented labels such as "Reduções Z"
// compare equal to literals in a UTF-8 source.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Takes no arguments so that its address fits Step::call in the first test. Each call sells the
// same item, so two sales differ only in what the printer and its files held before.
int32_t sellItem()
{
    return VendaItem("0000000000086", "ACCELERATOR", "0001000", "10", "00", "UN", "1");
}

// Answers the next message box with `button` once it is open.
void answerBox(QMessageBox::StandardButton button, std::string *text = nullptr)
{
    // A modal box runs its own event loop inside the click that opens it, so the answer has to be
    // arranged before that click. The zero timer fires once events are handled, and qWaitFor keeps
    // handling them for up to five seconds until the box is the active modal widget. `text`, when
    // given, is written from the timer, so it must outlive the click.
    QTimer::singleShot(0, [button, text] {
        const auto open = [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); };
        if (!QTest::qWaitFor([&] { return open() != nullptr; }, 5000)) {
            ADD_FAILURE() << "no box asked";
            return;
        }
        if (QMessageBox *box = open()) {
            // The text is read before the button is clicked, since the click ends the box.
            if (text)
                *text = box->text().toStdString();
            box->button(button)->click();
        }
    });
}

// Where a check box takes a click: its indicator, at its left.
QPoint indicator(const QCheckBox &box)
{
    // A check box stretched by its layout ignores clicks beyond its indicator and label, so the
    // centre of the widget can miss. Eight pixels from the left, at half the height, falls on the
    // indicator.
    return {8, box.height() / 2};
}

// Puts the driver and the window on the same files. A test calls driver functions, which write the
// journal, tape and state, then calls shown() and reads the widgets. What the window changes
// travels back through the control file, which the driver obeys at a later call.
class MainWindowOnAFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both variables are set before the driver is reset, so whatever it looks up afterwards
        // comes from this test's own state and control files.
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_STATE", files.statePath().c_str());
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_CONTROL", files.controlPath().c_str());
        marv3::resetForTests();
        window.open(impressora::filesInFolder(folder()));
        window.resize(1200, 800);
        window.show();
    }
    // The driver's state belongs to the process, not to the fixture, so it is reset here as well,
    // or the next test would start with this one's printer. TearDown runs before the members are
    // destroyed, so the files still exist at this point.
    void TearDown() override { marv3::resetForTests(); }

    // Taken from the tape's path, so opening this folder gives the window the files the driver
    // writes only as long as all of them lie side by side in it.
    std::string folder() const { return std::filesystem::path(files.tapePath()).parent_path().string(); }

    // Reads what the driver wrote, as the change watch makes the window do.
    void shown()
    {
        // Refreshing directly spares the tests a wait for the watch. The events already queued are
        // then handled, so that geometry and pixels read next belong to the new content.
        window.refreshNow();
        QCoreApplication::processEvents();
    }

    // The memory row labelled `label`, "" when there is none.
    std::string memoryValue(const std::string &label)
    {
        // Column 0 holds the label and column 1 the value, and the first matching row wins. A row
        // whose value is empty gives "" just like a missing row.
        const QAbstractItemModel &model = *window.memoryTable().model();
        for (int row = 0; row < model.rowCount(); ++row)
            if (utf8(model.index(row, 0).data().toString()) == label)
                return utf8(model.index(row, 1).data().toString());
        return "";
    }

    // A cell of the calls table by the designed column.
    std::string callCell(int row, impressora::design::CallColumn column)
    {
        // A column's place in the design's list is also its index in the model, so reordering the
        // design needs no change here. With no such column the text returned matches no expected
        // cell, and the comparison fails visibly.
        const auto &columns = impressora::design::calls.columns;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].id == column)
                return utf8(window.callsModel().index(row, int(i)).data().toString());
        return "(no such column)";
    }
    // New calls go to the end of the table, so this is the newest one shown; it is -1 while the
    // table is empty.
    int lastCallRow() { return window.callsModel().rowCount() - 1; }

    // The face is chosen by the function's name, so a code is read in the terms of the driver that
    // owns the call: VendaItem and DLLQ7_ExecutaComando each get their own texts. The name must
    // belong to a face.
    std::string decoded(const char *function, int32_t code)
    {
        return fiscal::faces::faceOf(function)->decode(function, code);
    }

    // The design's switches and the window's boxes share one index, so the position found by
    // comparing member pointers also finds the box. A reference cannot say "none", hence the
    // exception, which the test framework reports as a failure.
    QCheckBox &switchFor(bool vprinter::Conditions::*condition)
    {
        const auto &switches = impressora::design::conditions.switches;
        for (std::size_t i = 0; i < switches.size(); ++i)
            if (switches[i].condition == condition)
                return window.switchBox(i);
        throw std::logic_error("no switch");
    }

    // Sells one item on an open coupon; the call's row in the table.
    int soldItem(int32_t expected)
    {
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // returning int does not allow. After a wrong answer the row is therefore still returned
        // and the caller goes on.
        EXPECT_EQ(sellItem(), expected) << "VendaItem's answer";
        shown();
        const int row = lastCallRow();
        EXPECT_EQ(callCell(row, impressora::design::CallColumn::Function), "VendaItem");
        return row;
    }

    // Declared before the window, so it is built first and destroyed last: the folder outlasts the
    // window that watches it.
    vprinter::test::DriverFiles files;
    MainWindow window;
};

// The same checks run after each call, so they have to hold for calls that print and for calls
// that do not, and for an empty tape as well as a growing one.
TEST_F(MainWindowOnAFolder, ShowsEachStepOnThePaperTheMemoryAndTheCalls)
{
    EXPECT_EQ(utf8(window.windowTitle()),
              impressora::design::caption(std::filesystem::path(folder()).filename().string()));
    // `function` names the call as the journal does and also selects the face that decodes
    // `answer`. The plain function pointer takes only lambdas without captures.
    struct Step {
        const char *function;
        int32_t (*call)();
        int32_t answer;
    };
    // The order is that of a real sale: initialise, set up the payment form, sell, pay, close.
    // Moving a step would change the answers expected, since the driver keeps its state from one
    // call to the next.
    const Step steps[] = {
        {"InicializaDLL", [] { return InicializaDLL("COM1"); }, DLLMARV3_OK},
        {"FormaPagamento", [] { return FormaPagamento("01", "CHEQUE"); }, DLLMARV3_ACCEPTED},
        {"VendaItem", sellItem, DLLMARV3_ACCEPTED},
        {"Pagamento", [] { return Pagamento("01", "Dinheiro", "0980", "0"); }, DLLMARV3_ACCEPTED},
        {"FechaCupom", [] { return FechaCupom("OPERADOR"); }, DLLMARV3_ACCEPTED},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.function);
        ASSERT_EQ(step.call(), step.answer);
        shown();
        const impressora::Session &printer = *window.session();

        // The paper holds the tape's lines as the file has them.
        const std::string rollPath = files.tapePath() + ".saved.txt";
        const std::string tapeText = vprinter::test::DriverFiles::text(files.tapePath());
        // Saving answers "" on success and a reason otherwise. While nothing has been printed the
        // expected reason is the design's "nothing" text, and the file at rollPath is then
        // expected to read as empty, like the tape.
        EXPECT_EQ(utf8(window.saveRoll(PaperFormat::Text, QString::fromStdString(rollPath))),
                  tapeText.empty() ? impressora::design::saving.nothing : "");
        EXPECT_EQ(vprinter::test::DriverFiles::text(rollPath), tapeText);
        // Each document as its own piece: saved alone it is its lines.
        for (std::size_t d = 0; d < printer.tape().documentCount(); ++d) {
            const impressora::Document &document = printer.tape().document(d);
            // saveDocument takes no document number, so selecting a document's first line is what
            // tells it which piece to save.
            window.paper().selectLine(document.firstLine);
            // The same path serves each document in turn, so a save must replace the whole file:
            // lines left over from a longer document would make the next comparison fail.
            const std::string path = files.tapePath() + ".document.txt";
            EXPECT_EQ(utf8(window.saveDocument(PaperFormat::Text, QString::fromStdString(path))), "");
            EXPECT_EQ(vprinter::test::DriverFiles::text(path),
                      printer.tape().text(document.firstLine, document.lineCount))
                << document.title;
        }
        // The selections above can leave the view on an earlier document. Following again brings
        // the end of the tape into view, which the pixel check and the status text below rely on.
        window.paper().follow();

        // Following: the newest line is in view and drawn in ink on the strip.
        if (printer.tape().lineCount() > 0) {
            // The count is unsigned, so the test for an empty tape around this line keeps the
            // subtraction from wrapping to a huge index.
            const std::size_t last = printer.tape().lineCount() - 1;
            // lineRect answers in the viewport's coordinates and the grab is of that same
            // viewport, so the row's points can be used directly on the image.
            const QRect row = window.paper().lineRect(last);
            const QImage drawn = window.paper().viewport()->grab().toImage();
            EXPECT_TRUE(drawn.rect().contains(row)) << "the newest line is in view";
            // A pixel darker than half of the 0 to 255 grey scale counts as ink. Both loops test
            // `inked`, so the scan ends at the first dark pixel.
            bool inked = false;
            for (int y = row.top(); y <= row.bottom() && !inked; ++y)
                for (int x = row.left(); x <= row.right() && !inked; ++x)
                    inked = qGray(drawn.pixel(x, y)) < 128;
            // Compared in both directions: a line with characters must leave ink, while an empty
            // line or one of spaces alone must leave none, because find_first_not_of(' ') gives
            // npos for it.
            EXPECT_EQ(inked, !printer.tape().line(last).empty() &&
                                 printer.tape().line(last).find_first_not_of(' ') != std::string_view::npos)
                << "ink on the newest line: " << printer.tape().line(last);
            EXPECT_EQ(utf8(window.paperStatus().text()), impressora::design::paper.following);
        }

        // The memory's COO is the printer's.
        char coo[8];
        // Read from the driver's printer in memory, not from its state file, so a match shows the
        // number came through the file to the table. The width pads with zeros, 42 becoming
        // "000042", and six digits with the terminator fit the eight bytes.
        std::snprintf(coo, sizeof coo, "%06d", marv3::face().printer().coo());
        EXPECT_EQ(memoryValue("COO"), coo);
        // What the last change moved is marked, and nothing else.
        const auto &rows = printer.memory().rows();
        const QAbstractItemModel &memory = *window.memoryTable().model();
        ASSERT_EQ(memory.rowCount(), int(rows.size()));
        // The colour must equal the design's mark exactly where the core says the row changed. A
        // cell without a background yields a default QBrush, whose colour is black, so the mark
        // has to be another colour for the two to be told apart.
        for (int row = 0; row < memory.rowCount(); ++row)
            EXPECT_EQ(memory.index(row, 1).data(Qt::BackgroundRole).value<QBrush>().color() ==
                          impressora::qt::colour(impressora::design::memory.changed),
                      rows[std::size_t(row)].changed)
                << rows[std::size_t(row)].label;
        if (std::string(step.function) == "VendaItem") {
            // Without this the loop above would also pass if the core marked no row at all.
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const impressora::MemoryRow &r) { return r.changed; }))
                << "a sale moves the memory";
        }

        // The call shows with its decoded answer.
        EXPECT_EQ(callCell(lastCallRow(), impressora::design::CallColumn::Function), step.function);
        EXPECT_EQ(callCell(lastCallRow(), impressora::design::CallColumn::Answer), decoded(step.function, step.answer));
    }
}

TEST_F(MainWindowOnAFolder, APrintedLineAndItsCallSelectEachOther)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    // Counted through a Session of its own because the window has not been refreshed yet. The
    // sale's first line must come at or after this count.
    const std::size_t before = impressora::Session(impressora::filesInFolder(folder())).tape().lineCount();
    shown();
    const int row = soldItem(DLLMARV3_ACCEPTED);
    // Filters can hide rows, so a table row is not a call's number. callAt translates it, and
    // linesOfCall works on the number.
    const std::size_t call = window.callsModel().callAt(row);
    const auto [first, count] = window.session()->linesOfCall(call);
    ASSERT_GT(count, 0u) << "VendaItem printed lines";
    EXPECT_GE(first, before);

    // A click on the item's last line selects the call that printed it.
    const std::size_t itemLine = first + count - 1;
    const QRect line = window.paper().lineRect(itemLine);
    QTest::mouseClick(window.paper().viewport(), Qt::LeftButton, {}, line.center());
    ASSERT_EQ(window.paper().selectedLine(), itemLine);
    EXPECT_EQ(window.callsTable().currentIndex().row(), row);

    // Selecting another call and then this one marks its lines on the paper.
    window.callsTable().selectRow(0);
    window.callsTable().selectRow(row);
    const QImage drawn = window.paper().viewport()->grab().toImage();
    const QRect firstRow = window.paper().lineRect(first);
    // Two pixels in and one down is near the corner of the row, where the background is expected
    // rather than a glyph, so the colour read is the mark itself.
    EXPECT_EQ(drawn.pixelColor(firstRow.left() + 2, firstRow.top() + 1),
              impressora::qt::colour(impressora::design::paper.marked))
        << "the call's first line is marked";
}

TEST_F(MainWindowOnAFolder, ScrollingUpPausesFollowingAndEndResumes)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    // The sales are made without refreshing in between, so a single shown() has to take in all
    // thirty at once.
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    shown();
    QScrollBar &bar = *window.paper().verticalScrollBar();
    // With no scroll range the value would already be 0, setValue(0) would change nothing, and the
    // pause could not be tested.
    ASSERT_GT(bar.maximum(), 0) << "a tape longer than the view";
    EXPECT_EQ(bar.value(), bar.maximum());
    bar.setValue(0);
    EXPECT_FALSE(window.paper().following());
    EXPECT_EQ(utf8(window.paperStatus().text()), impressora::design::paper.paused);
    // Printing on does not move the paper while paused.
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    shown();
    EXPECT_EQ(bar.value(), 0);
    QTest::keyClick(&window.paper(), Qt::Key_End);
    EXPECT_TRUE(window.paper().following());
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(utf8(window.paperStatus().text()), impressora::design::paper.following);
}

// Covers the whole circle: the click writes the control file, the driver obeys it at the next call
// and journals the refusal, and the window shows that call with its reason. The second click
// undoes the first in the same way.
TEST_F(MainWindowOnAFolder, PaperOutSwitchedOnFailsTheSaleAndOffLetsItGoOn)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    shown();
    QCheckBox &paperOut = switchFor(&vprinter::Conditions::paperOut);
    QTest::mouseClick(&paperOut, Qt::LeftButton, {}, indicator(paperOut));
    ASSERT_TRUE(paperOut.isChecked());
    // The file is read straight after the click with no refresh in between, so the switch has to
    // write it before the click returns.
    EXPECT_TRUE(impressora::parseConditions(vprinter::test::DriverFiles::text(files.controlPath())).paperOut)
        << "the control file says paper-out: " << vprinter::test::DriverFiles::text(files.controlPath());

    const std::size_t tapeBefore = files.tape().size();
    // A refused call is journaled too, so it gets a row like any other, with the error decoded and
    // the condition in its notes.
    const int refused = soldItem(DLLMARV3_E_PAPER);
    EXPECT_EQ(callCell(refused, impressora::design::CallColumn::Answer), decoded("VendaItem", DLLMARV3_E_PAPER));
    EXPECT_NE(callCell(refused, impressora::design::CallColumn::Notes).find("paper-out"), std::string::npos)
        << callCell(refused, impressora::design::CallColumn::Notes);
    EXPECT_EQ(files.tape().size(), tapeBefore) << "nothing printed without paper";

    QTest::mouseClick(&paperOut, Qt::LeftButton, {}, indicator(paperOut));
    ASSERT_FALSE(paperOut.isChecked());
    const int sold = soldItem(DLLMARV3_ACCEPTED);
    EXPECT_EQ(callCell(sold, impressora::design::CallColumn::Notes), "");
    EXPECT_GT(files.tape().size(), tapeBefore) << "printing goes on";
}

TEST_F(MainWindowOnAFolder, SwitchesShowAControlFileEditedByHand)
{
    vprinter::test::DriverFiles::write(files.controlPath(), "cover-open\noffline\nslow 250\n");
    shown();
    // Runs over all of the design's switches, not just the two written, so a box wrongly checked
    // fails as surely as one wrongly left clear.
    for (const impressora::design::Switch &s : impressora::design::conditions.switches)
        EXPECT_EQ(switchFor(s.condition).isChecked(),
                  s.condition == &vprinter::Conditions::coverOpen || s.condition == &vprinter::Conditions::offline)
            << s.text;
    EXPECT_EQ(window.slowField().value(), 250);

    // The slow time typed in the window goes to the file with the switches kept.
    window.slowField().setValue(1500);
    const vprinter::Conditions written =
        impressora::parseConditions(vprinter::test::DriverFiles::text(files.controlPath()));
    EXPECT_EQ(written.slowMilliseconds, 1500);
    EXPECT_TRUE(written.coverOpen);
    EXPECT_TRUE(written.offline);
    EXPECT_FALSE(written.paperOut);
}

TEST_F(MainWindowOnAFolder, ABrokenStateFileSaysWhyAndTheOtherPanesGoOn)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    shown();
    // Kept from the good state. After the file is broken it is compared again, to show that the
    // pane holds the last rows it could read.
    const std::string coo = memoryValue("COO");
    ASSERT_NE(coo, "");
    EXPECT_EQ(utf8(window.memoryProblem().text()), "");

    vprinter::test::DriverFiles::write(files.statePath(), "not a state file\n");
    shown();
    const std::string &problem = window.session()->memory().problem();
    ASSERT_NE(problem, "") << "the core says why";
    EXPECT_EQ(utf8(window.memoryProblem().text()), problem);
    EXPECT_EQ(memoryValue("COO"), coo) << "the last good rows stay";

    // The journal and the paper go on: a call the driver journals shows.
    const int callsBefore = window.callsModel().rowCount();
    const std::size_t linesBefore = window.session()->tape().lineCount();
    // The old text is written back with one line added, so to a reader the file has grown by one
    // complete line, newline included. The tape is extended likewise below, and one refresh must
    // pick up both while the state file is still unreadable.
    vprinter::test::DriverFiles::write(files.journalPath(),
                                       vprinter::test::DriverFiles::text(files.journalPath()) +
                                           "AbreGaveta() = 0\n");
    vprinter::test::DriverFiles::write(files.tapePath(),
                                       vprinter::test::DriverFiles::text(files.tapePath()) + "MAIS UMA LINHA\n");
    shown();
    EXPECT_EQ(window.callsModel().rowCount(), callsBefore + 1);
    EXPECT_EQ(window.session()->tape().lineCount(), linesBefore + 1);
}

TEST_F(MainWindowOnAFolder, FollowsTheFilesWithoutBeingToldThroughTheChangeWatch)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    // No refresh asked for: the window's own watch brings the calls in.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window.callsModel().rowCount() == 2; }, 5000))
        << "calls shown: " << window.callsModel().rowCount();
    EXPECT_TRUE(QTest::qWaitFor([this] { return memoryValue("COO") != ""; }, 5000));
}

TEST_F(MainWindowOnAFolder, SavesADocumentAsAPictureOfItsPieceOfPaperAndAsPdf)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    shown();
    const impressora::Tape &tape = window.session()->tape();
    ASSERT_GT(tape.documentCount(), 0u);
    // No line is selected in this test, and the height checked below is that of the newest
    // document, so that is the one a save must take by default.
    const impressora::Document &newest = tape.document(tape.documentCount() - 1);
    const impressora::qt::PaperLook &paper = window.paper().look();

    const QString png = QString::fromStdString(files.tapePath() + ".png");
    ASSERT_EQ(utf8(window.saveDocument(PaperFormat::Png, png)), "");
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), paper.stripWidth);
    // One margin above, one below, and a line height for each line. With a margin of 10, a line
    // height of 16 and 20 lines, that is 2 * 10 + 20 * 16 = 340 pixels.
    EXPECT_EQ(picture.height(), int(2 * paper.metrics.margin + newest.lineCount * paper.metrics.lineHeight));
    // The corner lies in the margin, where no text is drawn, so it shows the strip's own colour.
    EXPECT_EQ(picture.pixelColor(0, 0), impressora::qt::colour(impressora::design::paper.strip));

    const std::string pdf = files.tapePath() + ".pdf";
    ASSERT_EQ(utf8(window.saveRoll(PaperFormat::Pdf, QString::fromStdString(pdf))), "");
    // A PDF file begins with this marker. Only the kind of file is checked here, not its pages.
    EXPECT_EQ(vprinter::test::DriverFiles::text(pdf).substr(0, 5), "%PDF-");
}

TEST_F(MainWindowOnAFolder, FiltersByFunctionAndFailuresAndSumsUpEachFunction)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    // The driver reads the control file at its next call, so this affects the second sale alone;
    // emptying the file afterwards lets the third succeed. That gives four calls with exactly one
    // failure among them.
    vprinter::test::DriverFiles::write(files.controlPath(), "paper-out\n");
    ASSERT_EQ(sellItem(), DLLMARV3_E_PAPER);
    vprinter::test::DriverFiles::write(files.controlPath(), "");
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    shown();
    ASSERT_EQ(window.callsModel().rowCount(), 4);

    struct Case {
        const char *function;  // nullptr: every function
        bool failuresOnly;
        // The answers expected to remain, in table order, so both the rows kept and their sequence
        // are checked.
        std::vector<std::string> answers;
    };
    const std::string ok = decoded("VendaItem", DLLMARV3_ACCEPTED), out = decoded("VendaItem", DLLMARV3_E_PAPER);
    // The two filters combine: a row must pass both. That is why InicializaDLL with failures only
    // leaves nothing, although each filter alone leaves a row.
    const Case cases[] = {
        {nullptr, false, {decoded("InicializaDLL", DLLMARV3_OK), ok, out, ok}},
        {"VendaItem", false, {ok, out, ok}},
        {"InicializaDLL", false, {decoded("InicializaDLL", DLLMARV3_OK)}},
        {nullptr, true, {out}},
        {"InicializaDLL", true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.function ? c.function : "every function") + (c.failuresOnly ? ", failures" : ""));
        // Both widgets are set in each case, because they keep their values from the case before.
        // "Every function" is an entry of the list like any other, so it is chosen by the design's
        // text.
        window.functionFilter().setCurrentText(
            QString::fromUtf8(c.function ? c.function : impressora::design::calls.everyFunction));
        window.failuresOnly().setChecked(c.failuresOnly);
        std::vector<std::string> answers;
        for (int row = 0; row < window.callsModel().rowCount(); ++row)
            answers.push_back(callCell(row, impressora::design::CallColumn::Answer));
        EXPECT_EQ(answers, c.answers);
    }

    // One summary row a function, in the order first called.
    const QAbstractItemModel &summary = *window.summaryTable().model();
    // Finds the column through the design's list, as callCell does for the calls table.
    const auto summaryCell = [&](int row, impressora::design::SummaryColumn column) {
        const auto &columns = impressora::design::calls.summary;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].id == column)
                return utf8(summary.index(row, int(i)).data().toString());
        return std::string("(no such column)");
    };
    // The last case left the calls table filtered down to nothing, yet the summary still counts
    // every call: one InicializaDLL, and three VendaItem of which one failed.
    ASSERT_EQ(summary.rowCount(), 2);
    EXPECT_EQ(summaryCell(0, impressora::design::SummaryColumn::Function), "InicializaDLL");
    EXPECT_EQ(summaryCell(1, impressora::design::SummaryColumn::Function), "VendaItem");
    EXPECT_EQ(summaryCell(1, impressora::design::SummaryColumn::Calls), "3");
    EXPECT_EQ(summaryCell(1, impressora::design::SummaryColumn::Failures), "1");

    // Opened again, the filter shows every call, as its widgets say.
    window.functionFilter().setCurrentText("VendaItem");
    window.failuresOnly().setChecked(true);
    ASSERT_EQ(window.callsModel().rowCount(), 1);
    window.open(impressora::filesInFolder(folder()));
    EXPECT_EQ(window.functionFilter().currentIndex(), 0);
    EXPECT_FALSE(window.failuresOnly().isChecked());
    EXPECT_EQ(window.callsModel().rowCount(), 4) << "every call shown";
}

TEST_F(MainWindowOnAFolder, AJournalAloneShowsTheCallsPaneAlone)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    window.open(impressora::journalAlone(files.journalPath()));
    // Each pane is compared in both directions, so the calls pane must show and the others must
    // hide. isVisible also needs the window itself to be shown, which SetUp has done.
    for (const impressora::design::Pane &pane : impressora::design::panes)
        EXPECT_EQ(window.pane(pane.id).isVisible(), pane.id == impressora::design::PaneId::Calls) << pane.title;
    EXPECT_EQ(window.callsModel().rowCount(), 2);
    EXPECT_EQ(callCell(1, impressora::design::CallColumn::Function), "VendaItem");
    EXPECT_FALSE(window.action(impressora::design::Command::SaveRollText).isEnabled()) << "no paper to save";
    for (std::size_t i = 0; i < impressora::design::conditions.switches.size(); ++i)
        EXPECT_FALSE(window.switchBox(i).isEnabled()) << "no control file: " << impressora::design::conditions.switches[i].text;
    EXPECT_FALSE(window.conditions().addButton().isEnabled());
    EXPECT_FALSE(window.memory().saveButton().isEnabled()) << "no state to save";
}

TEST_F(MainWindowOnAFolder, ARunningCallOfATapsJournalShowsItsTimeSoFarThenItsDuration)
{
    // Writes milliseconds since midnight as the journal writes times: 1500 becomes "00:00:01.500".
    const auto timeOfDay = [](int ms) {
        return QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("HH:mm:ss.zzz")).toStdString();
    };
    // Begun 100 ms ago, so the call already has some time behind it when first shown. In the first
    // 100 ms of a day the difference would be negative, which is no time of day, so it is held at
    // 0.
    const int began = std::max(0, QTime::currentTime().msecsSinceStartOfDay() - 100);
    // A line ending in "..." tells of a call that has started and has no answer yet.
    const std::string start = timeOfDay(began) + " 4711 DLLQ7_ExecutaComando(0, \"EmiteLeituraX\") ...\n";
    const std::string journal = files.tapePath() + ".tap.txt";
    vprinter::test::DriverFiles::write(journal, start);
    window.open(impressora::journalAlone(journal));
    ASSERT_EQ(window.callsModel().rowCount(), 1);
    EXPECT_EQ(callCell(0, impressora::design::CallColumn::Answer), "em curso");
    const QModelIndex answer = window.callsModel().index(0, 0);
    EXPECT_EQ(answer.data(Qt::ForegroundRole).value<QBrush>().color(), impressora::qt::colour(impressora::design::calls.running));
    // The time so far moves on with nothing written.
    const std::string soFar = callCell(0, impressora::design::CallColumn::Duration);
    EXPECT_NE(soFar, "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return callCell(0, impressora::design::CallColumn::Duration) != soFar; }, 5000))
        << soFar;

    // The start line stays and an end line follows it, stamped 1500 ms later to agree with the
    // duration it states. The two must be joined into one call, which is why the row count is
    // still one afterwards.
    vprinter::test::DriverFiles::write(
        journal, start + timeOfDay(began + 1500) + " 4711 DLLQ7_ExecutaComando(0, \"EmiteLeituraX\") = 0 [1500.000 ms]\n");
    shown();
    ASSERT_EQ(window.callsModel().rowCount(), 1);
    EXPECT_EQ(callCell(0, impressora::design::CallColumn::Answer), decoded("DLLQ7_ExecutaComando", 0));
    EXPECT_EQ(callCell(0, impressora::design::CallColumn::Duration), impressora::millisecondsText(1500));
    // The index taken while the call was running still names row 0, because the end line completed
    // that row and added none. At 1500 ms the call must change from the running colour to the slow
    // one.
    EXPECT_EQ(answer.data(Qt::ForegroundRole).value<QBrush>().color(), impressora::qt::colour(impressora::design::calls.slow))
        << "a slow call stands out";
}

// The texts of a table's rows in view that its fitting columns cut, and
// the titles any column cuts; empty when every one shows whole. `table` a
// QTableView or a RowsView.
template <class Table, class Columns>
std::vector<std::string> cutTexts(Table &table, const Columns &columns)
{
    std::vector<std::string> cut;
    const QAbstractItemModel &model = *table.model();
    const QHeaderView &header = *table.horizontalHeader();
    // The room a cell leaves beside its text: the style's focus margin and one more pixel, on both
    // sides. With a margin of 2 that is 2 * (2 + 1) = 6 pixels.
    const int padding = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    // rowAt gives -1 where there is no row, so an empty table starts at 0.
    const int first = std::max(0, table.rowAt(0));
    const int bottom = table.rowAt(table.viewport()->height() - 1);
    // When the rows end above the viewport's bottom, rowAt finds none there and the last row is
    // taken from the model. For an empty model that is -1, so the row loop does not run.
    const int last = bottom < 0 ? model.rowCount() - 1 : bottom;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int column = int(c);
        const QString title = QString::fromUtf8(columns[c].title);
        // Titles are checked before the test on `fits`, so even a column allowed to cut its cells
        // must show its own title whole.
        if (header.sectionSize(column) < header.fontMetrics().horizontalAdvance(title))
            cut.push_back(std::string("title ") + columns[c].title);
        if (!columns[c].fits)
            continue;
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = model.index(row, column);
            // Only the first column is indented, by the level its cell keeps in UserRole; a cell
            // without one gives 0. Level 2 with an indent of 12 would use up 24 pixels of the
            // column.
            const int indent = column == 0 ? index.data(Qt::UserRole).toInt() * impressora::design::memory.indent : 0;
            const QString shown = index.data().toString();
            // The text needs its own width plus padding and indent: 80 pixels of text with a
            // padding of 6 is cut in any section narrower than 86.
            if (header.sectionSize(column) < table.fontMetrics().horizontalAdvance(shown) + padding + indent)
                cut.push_back(utf8(shown));
        }
    }
    return cut;
}

// Names, times, durations and memory values show whole as the window opens
// and as rows come, the stand-in's calls with their time and duration.
TEST_F(MainWindowOnAFolder, ColumnsFitWhatTheyShow)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    // A line of the other face, as a journal shared by both holds.
    const std::string longName = "DLLQ7_AdicionaParam";
    // The stream is a temporary, closed at the end of the statement, so the line is on disk before
    // the driver appends the next sale. It becomes row 2, after the initialisation and the first
    // sale.
    std::ofstream(files.journalPath(), std::ios::app)
        << longName << "(0, \"NomeConsumidor\", \"Teste\", 7) = 0 [us 1000-1200]\n";
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    shown();
    QCoreApplication::processEvents();
    ASSERT_GE(lastCallRow(), 3);
    EXPECT_EQ(callCell(2, impressora::design::CallColumn::Function), longName);
    EXPECT_NE(callCell(lastCallRow(), impressora::design::CallColumn::Time), "") << "the stand-in's call has its time";
    EXPECT_NE(callCell(lastCallRow(), impressora::design::CallColumn::Duration), "") << "and its duration";
    EXPECT_TRUE(memoryValue("Dia fiscal").starts_with("aberto desde ")) << memoryValue("Dia fiscal");

    // Takes the window as a parameter so that both windows pass the same checks. Comparing with an
    // empty list makes a failure print the very texts that were cut.
    const auto check = [&](MainWindow &shownWindow, const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(cutTexts(shownWindow.callsTable(), impressora::design::calls.columns), std::vector<std::string>{});
        EXPECT_EQ(cutTexts(shownWindow.summaryTable(), impressora::design::calls.summary), std::vector<std::string>{});
        EXPECT_EQ(cutTexts(shownWindow.memoryTable(), impressora::design::memory.columns), std::vector<std::string>{});
    };
    check(window, "as rows come");
    // The first window has widened its columns as rows arrived, while this one meets all the rows
    // on opening. The two ways of reaching a width can go wrong separately, so both are checked.
    MainWindow opened;
    opened.open(impressora::filesInFolder(folder()));
    opened.resize(1200, 800);
    opened.show();
    // shown() refreshes the fixture's window only, so this one is refreshed by hand.
    opened.refreshNow();
    QCoreApplication::processEvents();
    ASSERT_EQ(opened.callsModel().rowCount(), window.callsModel().rowCount());
    check(opened, "as the window opens");
}

// A second window on a folder with nothing in it yet, its journal and
// state file then changed in each way a file can change; through its own
// change watch the rows follow the files.
TEST_F(MainWindowOnAFolder, FollowsEachWayItsFilesChange)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(Relatorio_XZ("0"), DLLMARV3_ACCEPTED);
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    std::vector<std::string> lines;
    std::istringstream journal(vprinter::test::DriverFiles::text(files.journalPath()));
    // getline drops the newline, so it is put back: each element is then a complete journal line
    // that can be joined with others in any way.
    for (std::string line; std::getline(journal, line);)
        lines.push_back(line + "\n");
    ASSERT_EQ(lines.size(), 3u) << "the start, the reading, the sale";
    const std::string state = vprinter::test::DriverFiles::text(files.statePath());

    // A folder apart from the driver's, empty when the window opens, so the files have to be
    // noticed when they first appear and not only when they change.
    QTemporaryDir later;
    ASSERT_TRUE(later.isValid());
    const impressora::PrinterFiles laterFiles = impressora::filesInFolder(later.path().toStdString());
    MainWindow other;
    other.open(laterFiles);
    other.show();
    ASSERT_EQ(other.callsModel().rowCount(), 0);

    // Each row becomes one string with its cells joined by "|", so a single comparison covers the
    // number of rows, their order and every column.
    const auto shownCalls = [&] {
        std::vector<std::string> rows;
        for (int row = 0; row < other.callsModel().rowCount(); ++row) {
            std::string shown;
            for (int column = 0; column < other.callsModel().columnCount(); ++column)
                shown += utf8(other.callsModel().index(row, column).data().toString()) + "|";
            rows.push_back(shown);
        }
        return rows;
    };
    // The core's value for each designed column, so the expected rows do not pass through the
    // window's model. The switch has no default, which lets a compiler warn when a column is
    // added; the return after it covers values outside the enumeration.
    const auto columnText = [](const impressora::CallRow &row, impressora::design::CallColumn column) {
        switch (column) {
        case impressora::design::CallColumn::Time: return row.time;
        case impressora::design::CallColumn::Function: return row.function;
        case impressora::design::CallColumn::Arguments: return row.arguments;
        case impressora::design::CallColumn::Answer: return row.answer;
        case impressora::design::CallColumn::Duration: return row.duration;
        case impressora::design::CallColumn::Notes: return row.notes;
        }
        return std::string();
    };
    // Parses the whole content afresh. The window may have read the same content in pieces, and
    // however it got there the rows must equal those of a single complete read.
    const auto expectedCalls = [&](const std::string &content) {
        impressora::Calls calls;
        calls.append(content);
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < calls.count(); ++i) {
            std::string expected;
            for (const auto &column : impressora::design::calls.columns)
                expected += columnText(calls.row(i, 0), column.id) + "|";
            rows.push_back(expected);
        }
        return rows;
    };
    // Writes a neighbouring file and renames it over the old one, so a reader finds either the old
    // content or the new. The path then names a different file, which a watch tied to the old file
    // alone would miss. Being in the same folder keeps the rename within one file system.
    const auto renameOver = [&](const std::string &path, const std::string &content) {
        vprinter::test::DriverFiles::write(path + ".new", content);
        std::filesystem::rename(path + ".new", path);
    };
    const impressora::test::JournalWrites writes = {
        [&](const std::string &content) { vprinter::test::DriverFiles::write(laterFiles.journal, content); },
        [&](const std::string &content) { renameOver(laterFiles.journal, content); },
        [&] { std::filesystem::remove(laterFiles.journal); },
    };
    // The changes build on one another in this folder, so each must be seen in the table before
    // the next is applied. `journal` is the full content expected after the change.
    for (const impressora::test::JournalChange &c : impressora::test::journalChanges(lines, writes)) {
        SCOPED_TRACE(std::string("the journal ") + c.change);
        c.apply();
        const std::vector<std::string> expected = expectedCalls(c.journal);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownCalls() == expected; }, 5000))
            << ::testing::PrintToString(shownCalls()) << "\nexpected\n" << ::testing::PrintToString(expected);
    }

    // The state file renamed over, as the drivers write it.
    renameOver(laterFiles.state, state);
    impressora::MemoryView memory;
    memory.update(state, false);
    const QAbstractItemModel &model = *other.memoryTable().model();
    // An empty expectation counts as not shown; otherwise a state that gave no rows would match an
    // empty table and the wait would end at once.
    const auto memoryShown = [&] {
        if (model.rowCount() != int(memory.rows().size()) || memory.rows().empty())
            return false;
        for (std::size_t i = 0; i < memory.rows().size(); ++i)
            if (utf8(model.index(int(i), 1).data().toString()) != memory.rows()[i].value)
                return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(memoryShown, 5000)) << "the state file renamed in";
}

// The lines listed are the core's rows of the control and status files,
// each column and its tone's colour.
TEST_F(MainWindowOnAFolder, TheControlLinesShownAreTheCoresRowsInTheirTones)
{
    const std::string control = "paper-low\n# mine\noffline for 10s\nslow 3000 only FechaCupom\nno-such-line\n";
    vprinter::test::DriverFiles::write(files.controlPath(), control);
    const std::string status = vprinter::formatControlStatus(
        {{1, vprinter::LineState::Active, "paper-low", ""}, {3, vprinter::LineState::Spent, "offline for 10s", ""}});
    vprinter::test::DriverFiles::write(vprinter::controlStatusPath(files.controlPath()), status);
    shown();
    // Built from the same two texts the window reads, so the comparison is between the core's rows
    // and what the table makes of them.
    const std::vector<impressora::ControlLineRow> rows = impressora::controlLineRows(control, status);
    const QAbstractItemModel &model = *window.conditions().lines().model();
    ASSERT_EQ(model.rowCount(), int(rows.size()));
    const auto &columns = impressora::design::conditions.lineColumns;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(rows[r].text);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const QModelIndex cell = model.index(int(r), int(c));
            EXPECT_EQ(utf8(cell.data().toString()), impressora::design::lineCell(rows[r], columns[c].id)) << columns[c].title;
            EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(),
                      impressora::qt::colour(impressora::design::lineTone(rows[r].tone)));
        }
    }
    EXPECT_EQ(utf8(window.conditionsNote().text()), impressora::design::conditionsNote(files.controlPath(), {}, rows))
        << "the unreadable line told with its number";
}

TEST_F(MainWindowOnAFolder, AddWritesALineTypedOrPickedRefusesABadOneAndRemoveTakesTheSelected)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    shown();
    impressora::qt::ConditionsPane &pane = window.conditions();
    // Reads the file afresh at each use, so each check sees what the last click really wrote.
    const auto control = [this] { return vprinter::test::DriverFiles::text(files.controlPath()); };

    pane.lineField().setText(QStringLiteral("offline for 10s"));
    QTest::mouseClick(&pane.addButton(), Qt::LeftButton);
    EXPECT_EQ(control(), "offline for 10s\n");
    EXPECT_EQ(pane.lineField().text(), QString()) << "the field emptied for the next";

    // A bad line: refused with the printer's reason, nothing written.
    pane.lineField().setText(QStringLiteral("paper-out now please"));
    QTest::mouseClick(&pane.addButton(), Qt::LeftButton);
    EXPECT_EQ(control(), "offline for 10s\n");
    EXPECT_EQ(utf8(window.conditionsNote().text()),
              impressora::design::conditionsNote(files.controlPath(), {impressora::refusedLine("paper-out now please"), true},
                                   window.session()->controlLines()));

    // The common lines in this face's terms, without typing.
    QComboBox &common = pane.commonLines();
    // Entry 0 of the list is not a common line, so the list has one entry more and common line i
    // stands at i + 1.
    ASSERT_EQ(common.count(), int(impressora::design::conditions.commonLines.size()) + 1);
    const std::string face = window.session()->face();
    EXPECT_EQ(face, "Dllmarv3");
    for (std::size_t i = 0; i < impressora::design::conditions.commonLines.size(); ++i)
        EXPECT_EQ(utf8(common.itemText(int(i) + 1)), impressora::design::conditions.commonLines[i].captionFor(face));
    // Choosing an entry in code does not raise `activated`, which QComboBox keeps for the user's
    // own choice, so the signal is sent by hand. Entry 1 is commonLines[0], and picking it only
    // fills the field; the Add button is what writes it.
    emit common.activated(1);
    const std::string picked = impressora::design::conditions.commonLines[0].lineFor(face);
    EXPECT_EQ(utf8(pane.lineField().text()), picked);
    QTest::mouseClick(&pane.addButton(), Qt::LeftButton);
    EXPECT_EQ(control(), "offline for 10s\n" + picked + "\n");

    // A switch keeps the lines it does not own.
    shown();
    QCheckBox &paperLow = switchFor(&vprinter::Conditions::paperLow);
    QTest::mouseClick(&paperLow, Qt::LeftButton, {}, indicator(paperLow));
    EXPECT_EQ(control(), "offline for 10s\n" + picked + "\npaper-low\n");

    shown();
    ASSERT_EQ(pane.lines().model()->rowCount(), 3);
    // Remove works on the selected row. Row 0 is "offline for 10s", and the file must keep the
    // other two lines in their order.
    pane.lines().selectRow(0);
    QTest::mouseClick(&pane.removeButton(), Qt::LeftButton);
    EXPECT_EQ(control(), picked + "\npaper-low\n");
    shown();
    EXPECT_EQ(pane.lines().model()->rowCount(), 2);
}

TEST_F(MainWindowOnAFolder, ASavedStateIsListedAndARestoreAskedForReplacesTheStateFile)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    shown();
    impressora::qt::MemoryPane &pane = window.memory();
    // The exact content at the time of saving, kept so that the restored file can be compared with
    // it byte for byte.
    const std::string saved = vprinter::test::DriverFiles::text(files.statePath());

    pane.nameField().setText(QStringLiteral("com-um-item"));
    QTest::mouseClick(&pane.saveButton(), Qt::LeftButton);
    std::vector<std::string> expected, listed;
    // Listed straight from disk, so the session's rows must match it in names and in order without
    // a refresh having been asked for.
    for (const auto &entry : vprinter::listSnapshots(vprinter::snapshotPlaces(files.statePath())))
        expected.push_back(entry.name);
    for (const impressora::SnapshotRow &row : window.session()->snapshots().rows())
        listed.push_back(row.name);
    EXPECT_EQ(listed, expected);
    ASSERT_EQ(pane.snapshots().count(), int(window.session()->snapshots().rows().size()));
    // Stays at -1 when the name is not found, and the assertion after the loop then ends the test
    // before that value is used to select a row.
    int row = -1;
    for (int i = 0; i < pane.snapshots().count(); ++i) {
        EXPECT_EQ(utf8(pane.snapshots().item(i)->text()), window.session()->snapshots().rows()[std::size_t(i)].shown);
        if (window.session()->snapshots().rows()[std::size_t(i)].name == "com-um-item")
            row = i;
    }
    ASSERT_GE(row, 0) << "the name saved is listed";
    EXPECT_NE(utf8(pane.answer().text()).find("com-um-item"), std::string::npos) << utf8(pane.answer().text());

    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    const std::string later = vprinter::test::DriverFiles::text(files.statePath());
    // If the second sale left the state unchanged, neither "No" nor "Yes" could be told from the
    // file, so the difference is made sure of first.
    ASSERT_NE(later, saved);
    pane.snapshots().setCurrentRow(row);

    // Asked first: "No" leaves the memory as it is.
    std::string asked;
    // Arranged before the click, which does not return until the box is answered; that is also why
    // `asked` can be read straight after it.
    answerBox(QMessageBox::No, &asked);
    QTest::mouseClick(&pane.restoreButton(), Qt::LeftButton);
    EXPECT_EQ(asked, window.session()->snapshots().restoreQuestion("com-um-item"));
    EXPECT_EQ(vprinter::test::DriverFiles::text(files.statePath()), later);

    answerBox(QMessageBox::Yes);
    QTest::mouseClick(&pane.restoreButton(), Qt::LeftButton);
    EXPECT_EQ(vprinter::test::DriverFiles::text(files.statePath()), saved) << "the state file replaced";
    shown();
    char coo[8];
    impressora::MemoryView memory;
    memory.update(saved, false);
    for (const impressora::MemoryRow &r : memory.rows())
        if (r.label == "COO")
            std::snprintf(coo, sizeof coo, "%s", r.value.c_str());
    EXPECT_EQ(memoryValue("COO"), coo) << "the memory pane shows the state restored";

    // A name that cannot be one: why, in the answer.
    pane.nameField().setText(QStringLiteral("../fora"));
    QTest::mouseClick(&pane.saveButton(), Qt::LeftButton);
    // The expected reason comes from checkSnapshotName itself, so rewording it needs no change
    // here.
    EXPECT_NE(utf8(pane.answer().text()).find(vprinter::checkSnapshotName("../fora")), std::string::npos)
        << utf8(pane.answer().text());
}

// The paper's mark stands where the core puts the power cut: a dashed red
// rule below the last line the call printed.
TEST_F(MainWindowOnAFolder, ThePaperMarksWhereThePowerWent)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(FormaPagamento("01", "CHEQUE"), DLLMARV3_ACCEPTED);
    ASSERT_EQ(sellItem(), DLLMARV3_ACCEPTED);
    ASSERT_EQ(Pagamento("01", "Dinheiro", "0980", "0"), DLLMARV3_ACCEPTED);
    // The condition strikes at the first FechaCupom, so the calls before it print as usual. The
    // answer of the closing call is not looked at; the journal's note and the paper are what
    // matter.
    vprinter::test::DriverFiles::write(files.controlPath(), "power-off at FechaCupom#1\n");
    FechaCupom("OPERADOR");
    shown();
    const impressora::Session &printer = *window.session();
    const std::vector<std::size_t> cuts = printer.powerCuts();
    ASSERT_EQ(cuts.size(), 1u) << "the power went once";
    // A cut is given as the number of the line after it, so the line above the mark is cuts[0] -
    // 1. A cut at 0 would wrap that unsigned subtraction.
    ASSERT_GT(cuts[0], 0u);
    EXPECT_NE(callCell(lastCallRow(), impressora::design::CallColumn::Notes).find("power-off (line 1)"), std::string::npos)
        << callCell(lastCallRow(), impressora::design::CallColumn::Notes);
    EXPECT_EQ(window.paper().powerCuts(), cuts);

    window.paper().follow();
    const impressora::RollLayout layout(printer.tape(), window.paper().look().metrics);
    const impressora::PowerCutMark mark =
        impressora::powerCutMark(printer.tape(), layout, cuts[0], impressora::design::paper.powerCutText, impressora::design::paper.columns);
    const QRect last = window.paper().lineRect(cuts[0] - 1);
    // The layout measures from the top of the roll and the grab from the top of the view, so the
    // rule is carried over by its distance from the same line. With the rule at 340, the line's
    // top at 320 and that line drawn at 500, it is looked for at 520.
    const int rule = int(mark.rule - layout.lineTop(cuts[0] - 1)) + last.top();
    const QImage drawn = window.paper().viewport()->grab().toImage();
    ASSERT_TRUE(drawn.rect().contains(QPoint(last.left(), rule))) << "the mark in view";
    int red = 0;
    for (int x = last.left(); x <= last.right(); ++x)
        red += drawn.pixelColor(x, rule) == impressora::qt::colour(impressora::design::paper.powerCut);
    // The rule is dashed, so only part of the row has its colour. More than a quarter of the width
    // is asked for: over 100 pixels on a row 400 wide.
    EXPECT_GT(red, last.width() / 4) << "a dashed rule in the cut's colour across the strip";
    int above = 0;
    for (int x = last.left(); x <= last.right(); ++x)
        above += drawn.pixelColor(x, last.top()) == impressora::qt::colour(impressora::design::paper.powerCut);
    EXPECT_EQ(above, 0) << "nothing of it over the line's top";
    // Its words where the core found room for them.
    ASSERT_TRUE(mark.textTop) << "room beneath the end of the paper";
    // Carried from the roll to the view in the same way as the rule above.
    const int wordsTop = int(*mark.textTop - layout.lineTop(cuts[0] - 1)) + last.top();
    int words = 0;
    for (int y = wordsTop; y < wordsTop + window.paper().look().metrics.lineHeight; ++y)
        for (int x = last.left(); x <= last.right(); ++x)
            words += drawn.pixelColor(x, y) == impressora::qt::colour(impressora::design::paper.powerCut);
    // Only pixels of the exact colour are counted. Softened edges of the letters fall outside
    // that, so the limit is kept low.
    EXPECT_GT(words, 20) << "the words in the cut's colour";

    // The saved document shows it too, where the layout puts it on its piece.
    window.paper().selectLine(cuts[0] - 1);
    const QString png = QString::fromStdString(files.tapePath() + ".png");
    ASSERT_EQ(utf8(window.saveDocument(PaperFormat::Png, png)), "");
    const QImage saved(png);
    ASSERT_FALSE(saved.isNull());
    const int strip = window.paper().look().stripWidth;
    // The saved picture begins at the top of its piece, not of the roll, so that top is
    // subtracted: a rule at 1340 in a piece starting at 1000 is row 340 of the picture.
    const std::int64_t pieceTop = layout.piece(layout.documentOf(cuts[0] - 1)).top;
    int savedRed = 0;
    for (int x = 0; x < strip; ++x)
        savedRed += saved.pixelColor(x, int(mark.rule - pieceTop)) == impressora::qt::colour(impressora::design::paper.powerCut);
    EXPECT_GT(savedRed, strip / 4) << "the rule in the saved picture";
}

// The Z reductions used of the memory's limit, at the largest the limit
// can be, show whole in their column.
TEST_F(MainWindowOnAFolder, TheReductionsUsedOfTheLimitShowWhole)
{
    vprinter::FiscalMemory memory = vprinter::freshMemory(
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + std::chrono::hours{9});
    memory.reductionLimit = 99999;
    // One below the limit, so both numbers have five digits and the value is as wide as it can
    // get.
    memory.reductions = 99998;
    const std::string state = vprinter::formatMemory(memory);
    vprinter::test::DriverFiles::write(files.statePath(), state);
    shown();
    impressora::MemoryView expected;
    expected.update(state, false);
    std::string value;
    for (const impressora::MemoryRow &row : expected.rows())
        if (row.label == "Reduções Z")
            value = row.value;
    ASSERT_NE(value, "") << "the core has the row";
    EXPECT_EQ(memoryValue("Reduções Z"), value);
    QTableView &table = window.memoryTable();
    // Eight pixels are allowed beside the text for the cell's own margins, so a column exactly as
    // wide as the text would still fail.
    EXPECT_LE(table.fontMetrics().horizontalAdvance(QString::fromStdString(value)) + 8, table.columnWidth(1))
        << value << " fits its column";
}

}  // namespace

// Given no place, the window opens where the design's rule puts it in the
// screen's work area; narrower than designed, its panes scroll into view.
TEST(MainWindowPlace, OpensAtItsDefaultPlaceAndScrollsToEveryPane)
{
    MainWindow window;
    window.show();
    // The window system may add the frame only when it shows the window, so the outer rectangle is
    // read after the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << "the window is shown";
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const design::Rect expected = impressora::design::defaultOuter({work.x(), work.y(), work.width(), work.height()});
    // The design's rectangle includes the title bar and borders, hence frameGeometry and not
    // geometry.
    EXPECT_EQ(window.frameGeometry(), QRect(expected.x, expected.y, expected.width, expected.height))
        << "the default outer rectangle";

    auto *scroll = qobject_cast<QScrollArea *>(window.centralWidget());
    ASSERT_NE(scroll, nullptr) << "the panes sit in a scrolled area";
    const QWidget *content = scroll->widget();
    EXPECT_GE(content->width(), impressora::design::window.client.width) << "the panes keep their designed width";
    EXPECT_GE(content->height(), impressora::design::window.client.height) << "and height";
    // The scroll range is whatever part of the content the viewport cannot show: 1400 pixels of
    // content in a viewport of 1000 give a maximum of 400. A smaller maximum would leave the last
    // pane partly out of reach.
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(),
              content->width() - scroll->viewport()->width())
        << "every pane can be scrolled into view sideways";
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), content->height() - scroll->viewport()->height())
        << "and down";
}
