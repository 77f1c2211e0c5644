/*
 * Builds the window from the design's tables and keeps its panes in step with one printer's files.
 * open() replaces the view, hands its parts to the panes and starts the watch; from then on the
 * notifier or the fallback timer calls refreshNow(), which reads the changes and passes them on.
 * The panes hold plain pointers into the view, so they must let go before it is replaced. Menu
 * commands all go through run(), and saving works on the tape as last read.
 */
#include "printerwindow.h"

#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTableView>

#include <utility>

#include "anchoring.h"
#include "defaultplace.h"
#include "panewidgets.h"
#include "paperview.h"
#include "paths.h"

namespace viewer::qt {
namespace {

using look::Command;

// Where the file system does not notify, how often the files are read.
constexpr int kFallbackMs = 250;

PaperFormat formatOf(Command command)
{
    switch (command) {
    case Command::SaveDocumentPng:
    case Command::SaveRollPng:
        return PaperFormat::Png;
    case Command::SaveDocumentPdf:
    case Command::SaveRollPdf:
        return PaperFormat::Pdf;
    // Takes in both text commands, and any other command as well, so callers pass save commands
    // only.
    default:
        return PaperFormat::Text;
    }
}

bool savesDocument(Command command)
{
    return command == Command::SaveDocumentPng || command == Command::SaveDocumentText ||
           command == Command::SaveDocumentPdf;
}

// A menu text without its trailing "…", for a dialog's caption.
QString dialogCaption(const char *menuText)
{
    QString caption = text(menuText);
    // U+2026 is a single QChar, so chopping one character removes the whole ellipsis.
    if (caption.endsWith(QChar(0x2026)))
        caption.chop(1);
    return caption;
}

}  // namespace

PrinterWindow::PrinterWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("PrinterWindow"));
    setWindowTitle(text(look::caption({})));
    buildMenu();

    const design::Size client = look::window.client;
    auto *content = new QWidget;
    content->setMinimumSize(client.width, client.height);
    m_content = new Anchoring(*content, {client.width, client.height});
    buildPanes();
    // A window smaller than designed scrolls; a larger one grows the panes.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the window's size but never falls below its minimum size; below that the
    // scroll bars appear.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    setCentralWidget(scroll);
    placeByDefault(*this);

    m_fallback.setInterval(kFallbackMs);
    connect(&m_fallback, &QTimer::timeout, this, &PrinterWindow::refreshNow);
    m_more.setSingleShot(true);
    // With an interval of 0 the timer fires once the event loop comes round again, so input and
    // painting get their turn between two parts of a large file.
    m_more.setInterval(0);
    connect(&m_more, &QTimer::timeout, this, &PrinterWindow::refreshNow);
}

// The widgets go before the panes whose models they show.
PrinterWindow::~PrinterWindow()
{
    // Members are destroyed after this body and the QMainWindow base after them; left to the base,
    // the widgets would outlive the models in the panes.
    delete takeCentralWidget();
}

void PrinterWindow::buildMenu()
{
    for (const look::Menu &menu : look::menus) {
        QMenu *items = menuBar()->addMenu(text(menu.title));
        for (const look::MenuItem &item : menu.items) {
            if (item.separatorBefore)
                items->addSeparator();
            QAction *action = items->addAction(text(item.text));
            if (item.shortcut)
                action->setShortcut(QKeySequence(text(item.shortcut)));
            const Command command = item.command;
            connect(action, &QAction::triggered, this, [this, command] { run(command); });
            // Kept by command so that open() can enable and disable the save actions.
            m_actions[command] = action;
        }
    }
}

void PrinterWindow::buildPanes()
{
    for (const look::Pane &pane : look::panes) {
        auto *box = new QGroupBox(text(pane.title));
        m_content->place(*box, pane.place);
        m_panes[pane.id] = box;
        switch (pane.id) {
        case look::PaneId::Paper: m_paper = std::make_unique<PaperPane>(*box); break;
        case look::PaneId::Memory: m_memory = std::make_unique<MemoryPane>(*box); break;
        case look::PaneId::Calls: m_calls = std::make_unique<CallsPane>(*box); break;
        case look::PaneId::Conditions: m_conditions = std::make_unique<ConditionsPane>(*box); break;
        }
    }
    // A line picked on the paper picks the call that printed it, and a call its lines.
    connect(&m_paper->roll(), &PaperView::lineSelected, this, &PrinterWindow::linePicked);
    connect(m_calls->table().selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PrinterWindow::callPicked);
}

void PrinterWindow::open(PrinterFiles files)
{
    m_fallback.stop();
    // The notifier listens on the watch's descriptor, so it goes before the watch that owns the
    // descriptor is reset.
    delete m_notifier;
    m_notifier = nullptr;
    m_watch.reset();
    // The panes drop their pointers here because the assignment to m_view below destroys the old
    // view, and with it the tape, calls and memory they point to.
    m_paper->setTape(nullptr);
    m_calls->setCalls(nullptr);
    m_memory->setMemory(nullptr);
    m_memory->setSnapshots(nullptr);
    m_conditions->setPrinter(nullptr);

    m_view = std::make_unique<PrinterView>(std::move(files));
    const PrinterFiles &opened = m_view->files();
    const bool alone = opened.journalOnly();
    setWindowTitle(text(look::caption(opened.name)));
    // With a journal alone only the calls pane stays visible, and it takes the place the design
    // gives it for that case; opening a full printer later brings the others back and returns it
    // to its own place.
    for (const auto &[id, box] : m_panes)
        box->setVisible(!alone || id == look::PaneId::Calls);
    m_content->place(*m_panes.at(look::PaneId::Calls),
                     alone ? look::calls.alone : look::pane(look::PaneId::Calls).place);
    // Looked up with find(), so a save command that the design's menus leave out is passed over
    // instead of throwing.
    for (Command save : {Command::SaveDocumentPng, Command::SaveDocumentText, Command::SaveDocumentPdf,
                         Command::SaveRollPng, Command::SaveRollText, Command::SaveRollPdf})
        if (auto found = m_actions.find(save); found != m_actions.end())
            found->second->setEnabled(!alone);

    m_paper->setTape(alone ? nullptr : &m_view->tape());
    m_memory->setMemory(&m_view->memory());
    m_memory->setSnapshots(alone ? nullptr : &m_view->snapshots());
    m_calls->setCalls(&m_view->calls());
    m_conditions->setPrinter(m_view.get());
    // Changes gathered from parts of the former files must not be shown against the new ones.
    m_pending = {};
    // The watch starts before the first read, so a change that falls between the two is still
    // noticed.
    watch();
    refreshNow();
    // refreshNow() shows the conditions only when they changed, so they are shown here once in any
    // case.
    m_conditions->show();
    m_memory->showProblem();
}

void PrinterWindow::watch()
{
    const PrinterFiles &files = m_view->files();
    std::vector<std::string> paths;
    for (const std::string *path : {&files.tape, &files.journal, &files.state, &files.control})
        if (!path->empty())
            paths.push_back(*path);
    m_watch = std::make_unique<ChangeWatch>(paths);
    if (!m_watch->notifies()) {
        m_fallback.start();
        return;
    }
    m_notifier = new QSocketNotifier(m_watch->descriptor(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        // The notifier keeps firing while the descriptor has something to read. Draining it before
        // the files are read also means that a change arriving during the refresh wakes it again.
        m_watch->drain();
        refreshNow();
    });
}

void PrinterWindow::refreshNow()
{
    if (!m_view)
        return;
    const Refreshed changed = m_view->refresh();
    // Memory and conditions are shown with every part, even while the tape and the calls are still
    // coming in.
    if (changed.memory)
        m_memory->memoryChanged();
    if (changed.conditions)
        m_conditions->show();
    // A large file comes in parts: the paper and the calls are shown once
    // its last part is in (and the summary, which sorts every call's
    // duration, made once).
    m_pending.tape |= changed.tape;
    m_pending.tapeRestarted |= changed.tapeRestarted;
    m_pending.calls |= changed.calls;
    m_pending.callsRestarted |= changed.callsRestarted;
    // The flags gathered so far stay in m_pending while the timer calls this method for the next
    // part. If the first of three parts reports a restart and the last does not, the panes are
    // still told of it.
    if (changed.more) {
        m_more.start();
        return;
    }
    // Takes the gathered changes and empties m_pending in one step, so the next round starts from
    // nothing.
    const Refreshed shown = std::exchange(m_pending, {});
    if (shown.tape)
        m_paper->tapeChanged(shown.tapeRestarted);
    if (shown.tape || shown.calls)
        m_paper->roll().setPowerCuts(m_view->powerCuts());
    if (shown.calls) {
        m_conditions->offerCommonLines();
        m_calls->callsChanged(shown.callsRestarted);
        const auto &problems = m_view->calls().problems();
        // Only the last problem in the list goes to the status bar.
        if (!problems.empty())
            statusBar()->showMessage(text(look::calls.problemPrefix) + text(problems.back()));
    }
}

void PrinterWindow::linePicked(std::size_t line)
{
    if (!m_view)
        return;
    m_calls->markCall(m_view->callOfLine(line));
}

void PrinterWindow::callPicked(const QModelIndex &current)
{
    // The current row becomes invalid when the table has none, for instance after its model is
    // emptied.
    if (!m_view || !current.isValid())
        return;
    // The row is one of the table's, so the model translates it to the call's number in the view.
    const std::size_t call = m_calls->model().callAt(current.row());
    const auto [first, count] = m_view->linesOfCall(call);
    m_paper->roll().markLines(first, count);
}

// Gives the selected line's document, else the last one: with 4 documents and no selection that is
// 3. No view or a tape without lines gives nothing, while lines without any document count as
// document 0.
std::optional<std::size_t> PrinterWindow::currentDocument() const
{
    if (!m_view)
        return std::nullopt;
    const Tape &tape = m_view->tape();
    if (tape.lineCount() == 0)
        return std::nullopt;
    if (tape.documentCount() == 0)
        return 0;
    // A selection at or past the end of the tape is ignored, since documentOfLine() is meant for
    // lines the tape has.
    if (const auto line = m_paper->roll().selectedLine(); line && *line < tape.lineCount())
        return tape.documentOfLine(*line);
    return tape.documentCount() - 1;
}

QString PrinterWindow::saveDocument(PaperFormat format, const QString &path)
{
    const std::optional<std::size_t> document = currentDocument();
    if (!document)
        return text(look::saving.nothing);
    // First and last are the same document, as the range includes both ends.
    return savePaper(m_view->tape(), m_paper->roll().look(), *document, *document, format, path,
                     m_view->powerCuts());
}

QString PrinterWindow::saveRoll(PaperFormat format, const QString &path)
{
    // Used only to learn whether there is anything to save; which document it names does not
    // matter here.
    if (!currentDocument())
        return text(look::saving.nothing);
    // SIZE_MAX as the last document stands for the end of the roll, so the tape's documents need
    // not be counted here.
    return savePaper(m_view->tape(), m_paper->roll().look(), 0, SIZE_MAX, format, path, m_view->powerCuts());
}

void PrinterWindow::run(Command command)
{
    switch (command) {
    case Command::OpenCupomtefFolder: openKnown("cupomtef"); break;
    case Command::OpenKestaFolder: openKnown("Kesta"); break;
    case Command::OpenOtherFolder: openOtherFolder(); break;
    case Command::OpenJournal: openJournal(); break;
    case Command::Quit: QMainWindow::close(); break;
    // The save commands end up here, so a new command that does not save needs a case of its own.
    default: saveAs(command); break;
    }
}

void PrinterWindow::openKnown(const char *program)
{
    // The first entry for the program decides: its folder is opened, or the reader is told that it
    // is missing. A program that is not in the list does nothing.
    for (const KnownFolder &known : knownFolders()) {
        if (known.program != program)
            continue;
        if (!fiscal::os::isFolder(known.folder)) {
            complain(text(look::opening.notFound) + text(known.folder));
            return;
        }
        open(filesInFolder(known.folder));
        return;
    }
}

void PrinterWindow::openOtherFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, dialogCaption(look::menuItem(Command::OpenOtherFolder).text));
    if (!folder.isEmpty())
        open(filesInFolder(folder.toStdString()));
}

void PrinterWindow::openJournal()
{
    const QString journal = QFileDialog::getOpenFileName(
        this, dialogCaption(look::menuItem(Command::OpenJournal).text), {}, text(look::opening.journalFilter));
    if (!journal.isEmpty())
        open(journalAlone(journal.toStdString()));
}

void PrinterWindow::offerFolders()
{
    QMessageBox box(QMessageBox::Question, text(look::opening.chooseTitle), text(look::opening.chooseText),
                    QMessageBox::Cancel, this);
    // Remembers which command each button stands for, as all three share the same role and exec()
    // does not tell them apart.
    std::map<QAbstractButton *, Command> choices;
    for (Command command : {Command::OpenCupomtefFolder, Command::OpenKestaFolder})
        choices[box.addButton(text(look::menuItem(command).text), QMessageBox::AcceptRole)] = command;
    choices[box.addButton(text(look::opening.otherFolder), QMessageBox::AcceptRole)] = Command::OpenOtherFolder;
    box.exec();
    // Cancel is not in the map, so choosing it or closing the box leaves the window as it was.
    if (const auto chosen = choices.find(box.clickedButton()); chosen != choices.end())
        run(chosen->second);
}

void PrinterWindow::saveAs(Command command)
{
    if (!m_view)
        return;
    const look::SaveFormat format = look::saveFormat(command);
    // The suggested name is the design's name for a document or a roll, with the format's
    // extension after a dot.
    const QString name = text(savesDocument(command) ? look::saving.documentName : look::saving.rollName) +
                         QLatin1Char('.') + text(format.extension);
    const QString path = QFileDialog::getSaveFileName(this, dialogCaption(look::menuItem(command).text), name,
                                                      text(format.filter));
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty())
        return;
    const QString failed = savesDocument(command) ? saveDocument(formatOf(command), path)
                                                  : saveRoll(formatOf(command), path);
    // The note that there is nothing to save stands by itself; any other text is a reason and gets
    // the design's prefix for a failed save. The two are told apart by comparing the text, so
    // saveDocument() and saveRoll() must return this very wording.
    if (failed == text(look::saving.nothing))
        complain(failed);
    else if (!failed.isEmpty())
        complain(text(look::saving.failed) + failed);
}

void PrinterWindow::complain(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

}  // namespace viewer::qt
