/*
 * Builds one window from the design's tables and runs a printer's files through it. open()
 * replaces the session, hands the panes pointers into it and starts the watch; after that the
 * watch's notifier or the single-shot m_next leads to refreshNow(), which brings the panes up to
 * date through the SessionView overrides. Menu actions go through run() to an opening or a save.
 * The panes borrow from m_session, so they are emptied before it is replaced, and m_watch must
 * exist before a refresh with a session.
 */
#include "mainwindow.h"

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

namespace impressora::qt {
namespace {

using design::Command;

// A menu text without its trailing "…", for a dialog's caption.
QString dialogCaption(const char *menuText)
{
    QString caption = text(menuText);
    // The ellipsis is the single character U+2026, so one is chopped; three plain dots would stay.
    if (caption.endsWith(QChar(0x2026)))
        caption.chop(1);
    return caption;
}

}  // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(text(design::caption({})));
    buildMenu();

    const design::Size client = design::window.client;
    auto *content = new QWidget;
    content->setMinimumSize(client.width, client.height);
    m_content = new Anchoring(*content, {client.width, client.height});
    buildPanes();
    // A window smaller than designed scrolls; a larger one grows the panes.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area stretches the content to fill the viewport, but not below the minimum size
    // set above; under that the scroll bars appear.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    setCentralWidget(scroll);
    placeByDefault(*this);

    // One reading per start: each refresh decides anew whether, and after what delay, another is
    // due.
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &MainWindow::refreshNow);
}

// The widgets go before the panes whose models they show.
MainWindow::~MainWindow()
{
    // Members are destroyed before the base class, so left to QMainWindow these views would
    // outlive the models inside the panes. takeCentralWidget() gives up the window's ownership,
    // which makes this the only delete.
    delete takeCentralWidget();
}

void MainWindow::buildMenu()
{
    for (const design::Menu &menu : design::menus) {
        QMenu *items = menuBar()->addMenu(text(menu.title));
        for (const design::MenuItem &item : menu.items) {
            if (item.separatorBefore)
                items->addSeparator();
            QAction *action = items->addAction(text(item.text));
            if (item.shortcut)
                action->setShortcut(QKeySequence(text(item.shortcut)));
            // Copied so that the lambda keeps the command itself, not a reference to a loop
            // variable that is gone when the action is triggered.
            const Command command = item.command;
            connect(action, &QAction::triggered, this, [this, command] { run(command); });
            m_actions[command] = action;
        }
    }
}

void MainWindow::buildPanes()
{
    // The table must name all four panes: the connections below and open() use the pane pointers
    // without a check. The boxes are kept by id so that open() can hide or move them.
    for (const design::Pane &pane : design::panes) {
        auto *box = new QGroupBox(text(pane.title));
        m_content->place(*box, pane.place);
        m_panes[pane.id] = box;
        switch (pane.id) {
        case design::PaneId::Paper: m_paper = std::make_unique<PaperPane>(*box); break;
        case design::PaneId::Memory: m_memory = std::make_unique<MemoryPane>(*box); break;
        case design::PaneId::Calls: m_calls = std::make_unique<CallsPane>(*box); break;
        case design::PaneId::Conditions: m_conditions = std::make_unique<ConditionsPane>(*box); break;
        }
    }
    // A line picked on the paper picks the call that printed it, and a call its lines.
    connect(&m_paper->roll(), &PaperView::lineSelected, this, &MainWindow::linePicked);
    // The selection model belongs to the model the view has now. Setting another model on the
    // table would bring a new selection model and leave this connection behind.
    connect(m_calls->table().selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MainWindow::callPicked);
}

void MainWindow::open(PrinterFiles files)
{
    // Nothing may reach the old session while it is replaced: the timer and the notifier would
    // refresh from it, and the panes hold pointers into it. The notifier goes before the watch
    // because it listens on the watch's descriptor.
    m_next.stop();
    delete m_notifier;
    m_notifier = nullptr;
    m_watch.reset();
    m_paper->setTape(nullptr);
    m_calls->setCalls(nullptr);
    m_memory->setMemory(nullptr);
    m_memory->setSnapshots(nullptr);
    m_conditions->setPrinter(nullptr);

    // The argument is moved from here, so the code below reads the files back from the session.
    m_session = std::make_unique<Session>(std::move(files));
    const PrinterFiles &opened = m_session->files();
    const bool alone = opened.journalOnly();
    setWindowTitle(text(design::caption(opened.name)));
    // Both visibility and place are set on every opening, so panes hidden or moved for a journal
    // alone come back when a whole printer is opened next.
    for (const auto &[id, box] : m_panes) {
        box->setVisible(design::paneShown(id, alone));
        m_content->place(*box, design::panePlace(id, alone));
    }
    for (const auto &[command, action] : m_actions)
        action->setEnabled(design::commandEnabled(command, alone));

    m_paper->setTape(alone ? nullptr : &m_session->tape());
    m_memory->setMemory(&m_session->memory());
    m_memory->setSnapshots(m_session->offeredSnapshots());
    m_calls->setCalls(&m_session->calls());
    m_conditions->setPrinter(m_session.get());
    // The watch comes first because refreshNow() asks m_watch whether it notifies.
    watch();
    refreshNow();
    m_conditions->show();
    m_memory->showProblem();
}

void MainWindow::watch()
{
    m_watch = std::make_unique<ChangeWatch>(watchedPaths(m_session->files()));
    // The watch is kept even when it cannot notify: refreshNow() passes that fact to nextRead(),
    // and the timer then does what the session asks. m_notifier stays null.
    if (!m_watch->notifies())
        return;
    m_notifier = new QSocketNotifier(m_watch->descriptor(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        // Emptied first: data left unread would activate the notifier again at once. A change that
        // arrives during the refresh activates it anew, so it is not lost.
        m_watch->drain();
        refreshNow();
    });
}

void MainWindow::refreshNow()
{
    if (!m_session)
        return;
    refreshInto(*m_session, *this);
    // Starting a running timer begins its delay afresh, so a refresh caused by the notifier
    // postpones the timed one instead of adding a second. No delay means no timed reading at all.
    if (const auto delay = m_session->nextRead(m_watch->notifies()))
        m_next.start(*delay);
    else
        m_next.stop();
}

// The window's side of refreshInto(): each of these passes the news to the pane that shows it.
// SessionView is a private base, so only the window's own code can offer the window as a view.
void MainWindow::showMemory() { m_memory->memoryChanged(); }
void MainWindow::showConditions() { m_conditions->show(); }
void MainWindow::showTape(bool restarted) { m_paper->tapeChanged(restarted); }
void MainWindow::showPowerCuts(const std::vector<std::size_t> &cuts) { m_paper->roll().setPowerCuts(cuts); }
void MainWindow::offerCommonLines() { m_conditions->offerCommonLines(); }
void MainWindow::showCalls(bool restarted) { m_calls->callsChanged(restarted); }

void MainWindow::showJournalProblem(const std::string &problem)
{
    // Given no timeout, the message stays until another replaces it or the bar is cleared.
    statusBar()->showMessage(text(design::calls.problemPrefix) + text(problem));
}

void MainWindow::linePicked(std::size_t line)
{
    if (!m_session)
        return;
    m_calls->markCall(m_session->callOfLine(line));
}

void MainWindow::callPicked(const QModelIndex &current)
{
    // The current index is invalid when the table is left without a current row; the marks on the
    // paper then stay as they are.
    if (!m_session || !current.isValid())
        return;
    // A table row is not taken for a call's number: the model turns one into the other before the
    // session is asked for the lines.
    const std::size_t call = m_calls->model().callAt(current.row());
    const auto [first, count] = m_session->linesOfCall(call);
    m_paper->roll().markLines(first, count);
}

std::optional<SaveCover> MainWindow::cover(SaveScope scope) const
{
    if (!m_session)
        return std::nullopt;
    // The selected line is passed along for both scopes; what it means for each is left to
    // saveCover().
    return saveCover(m_session->tape(), scope, m_paper->roll().selectedLine());
}

QString MainWindow::saveDocument(PaperFormat format, const QString &path)
{
    const std::optional<SaveCover> covered = cover(SaveScope::Document);
    // No cover, whether for want of a session or by the core's decision, gives the text that
    // saveAs() recognises as nothing to save.
    if (!covered)
        return text(design::saving.nothing);
    return savePaper(m_session->tape(), m_paper->roll().look(), covered->firstDocument, covered->lastDocument,
                     format, path, m_session->powerCuts());
}

QString MainWindow::saveRoll(PaperFormat format, const QString &path)
{
    const std::optional<SaveCover> covered = cover(SaveScope::Roll);
    if (!covered)
        return text(design::saving.nothing);
    return savePaper(m_session->tape(), m_paper->roll().look(), covered->firstDocument, covered->lastDocument,
                     format, path, m_session->powerCuts());
}

void MainWindow::run(Command command)
{
    switch (command) {
    case Command::OpenCupomtefFolder: openKnown("cupomtef"); break;
    case Command::OpenKestaFolder: openKnown("Kesta"); break;
    case Command::OpenOtherFolder: openOtherFolder(); break;
    case Command::OpenJournal: openJournal(); break;
    case Command::Quit: QMainWindow::close(); break;
    // Whatever has no case above is taken for a save, so a new command that is not one needs its
    // own case or it would open a save dialog.
    default: saveAs(command); break;
    }
}

void MainWindow::openKnown(const char *program)
{
    // There are three outcomes: no answer for the program, which does nothing; an answer without
    // files, which names what is missing; and files, which are opened.
    const std::optional<KnownOpening> opening = openKnownFolder(program);
    if (!opening)
        return;
    if (!opening->files) {
        complain(text(design::opening.notFound) + text(opening->missing));
        return;
    }
    open(*opening->files);
}

void MainWindow::openOtherFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, dialogCaption(design::menuItem(Command::OpenOtherFolder).text));
    // A cancelled dialog gives an empty string, and the printer already open stays.
    if (!folder.isEmpty())
        open(filesInFolder(folder.toStdString()));
}

void MainWindow::openJournal()
{
    const QString journal = QFileDialog::getOpenFileName(
        this, dialogCaption(design::menuItem(Command::OpenJournal).text), {}, text(design::opening.journalFilter));
    if (!journal.isEmpty())
        open(journalAlone(journal.toStdString()));
}

void MainWindow::offerFolders()
{
    QMessageBox box(QMessageBox::Question, text(design::opening.chooseTitle), text(design::opening.chooseText),
                    QMessageBox::Cancel, this);
    // The box owns its buttons, so the pointers serve as keys only while it lives. Cancel is not
    // entered: clicking it, or closing the box, finds no command and opens nothing.
    std::map<QAbstractButton *, Command> choices;
    for (Command command : {Command::OpenCupomtefFolder, Command::OpenKestaFolder})
        choices[box.addButton(text(design::menuItem(command).text), QMessageBox::AcceptRole)] = command;
    choices[box.addButton(text(design::opening.otherFolder), QMessageBox::AcceptRole)] = Command::OpenOtherFolder;
    box.exec();
    if (const auto chosen = choices.find(box.clickedButton()); chosen != choices.end())
        run(chosen->second);
}

void MainWindow::saveAs(Command command)
{
    if (!m_session)
        return;
    // The command alone settles the format, the scope, the offered name and the caption, so one
    // function serves the whole family of save commands.
    const design::SaveFormat format = design::saveFormat(command);
    const bool document = design::saveScope(command) == SaveScope::Document;
    const QString name = text(design::offeredName(command));
    const QString path = QFileDialog::getSaveFileName(this, dialogCaption(design::menuItem(command).text), name,
                                                      text(format.filter));
    if (path.isEmpty())
        return;
    const QString failed = document ? saveDocument(format.format, path) : saveRoll(format.format, path);
    // This text stands as a message by itself, so it is shown without the failure prefix. Any
    // other text that is not empty is the reason a write failed, and gets the prefix.
    if (failed == text(design::saving.nothing))
        complain(failed);
    else if (!failed.isEmpty())
        complain(text(design::saving.failed) + failed);
}

void MainWindow::complain(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

}  // namespace impressora::qt
