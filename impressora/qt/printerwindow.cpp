#include "printerwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <filesystem>
#include <utility>

#include "anchoring.h"
#include "paperview.h"

namespace viewer::qt {
namespace {

using look::Command;

// Where the file system does not notify, how often the files are read.
constexpr int kFallbackMs = 250;
// How often a running call's time so far moves on.
constexpr int kRunningTickMs = 100;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString text(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QSize designedSize(const design::Rect &rect)
{
    return {rect.width, rect.height};
}

// A nested memory row's label stands in by its depth.
class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented = option;
        if (index.column() == 0) {
            const QVariant background = index.data(Qt::BackgroundRole);
            if (background.isValid())
                painter->fillRect(option.rect, background.value<QBrush>());
            indented.rect.setLeft(option.rect.left() + index.data(Qt::UserRole).toInt() * look::memory.indent);
        }
        QStyledItemDelegate::paint(painter, indented, index);
    }
};

template <class Columns>
void setColumnWidths(QTableView &table, const Columns &columns)
{
    QHeaderView &header = *table.horizontalHeader();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].width > 0)
            header.resizeSection(int(i), columns[i].width);
    }
    header.setStretchLastSection(true);
}

QTableView *table(QAbstractItemModel &model)
{
    auto *view = new QTableView;
    view->setModel(&model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    // Every row one line high: the view computes no row's height from its text.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

PaperFormat formatOf(Command command)
{
    switch (command) {
    case Command::SaveDocumentPng:
    case Command::SaveRollPng:
        return PaperFormat::Png;
    case Command::SaveDocumentPdf:
    case Command::SaveRollPdf:
        return PaperFormat::Pdf;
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
    for (const look::Pane &pane : look::panes) {
        QGroupBox *box = buildPane(*m_content, pane);
        switch (pane.id) {
        case look::PaneId::Paper: buildPaper(*box); break;
        case look::PaneId::Memory: buildMemory(*box); break;
        case look::PaneId::Calls: buildCalls(*box); break;
        case look::PaneId::Conditions: buildConditions(*box); break;
        }
    }
    // A window smaller than designed scrolls; a larger one grows the panes.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    setCentralWidget(scroll);
    resize(client.width, client.height + menuBar()->sizeHint().height());

    m_fallback.setInterval(kFallbackMs);
    connect(&m_fallback, &QTimer::timeout, this, &PrinterWindow::refreshNow);
    m_running.setInterval(kRunningTickMs);
    connect(&m_running, &QTimer::timeout, &m_callsModel, &CallsModel::tick);
    m_more.setSingleShot(true);
    m_more.setInterval(0);
    connect(&m_more, &QTimer::timeout, this, &PrinterWindow::refreshNow);
}

PrinterWindow::~PrinterWindow() = default;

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
            m_actions[command] = action;
        }
    }
}

QGroupBox *PrinterWindow::buildPane(Anchoring &content, const look::Pane &pane)
{
    auto *box = new QGroupBox(text(pane.title));
    content.place(*box, pane.place);
    m_panes[pane.id] = box;
    return box;
}

void PrinterWindow::buildPaper(QGroupBox &pane)
{
    auto &places = *new Anchoring(pane, designedSize(look::pane(look::PaneId::Paper).place.rect));
    m_paper = new PaperView;
    places.place(*m_paper, look::paper.view);
    m_paperStatus = new QLabel;
    places.place(*m_paperStatus, look::paper.status);
    connect(m_paper, &PaperView::followingChanged, this, &PrinterWindow::showPaperStatus);
    connect(m_paper, &PaperView::lineSelected, this, &PrinterWindow::linePicked);
    showPaperStatus();
}

void PrinterWindow::buildMemory(QGroupBox &pane)
{
    auto &places = *new Anchoring(pane, designedSize(look::pane(look::PaneId::Memory).place.rect));
    m_memoryTable = table(m_memoryModel);
    m_memoryTable->setItemDelegateForColumn(0, new IndentDelegate(m_memoryTable));
    setColumnWidths(*m_memoryTable, look::memory.columns);
    places.place(*m_memoryTable, look::memory.table);
    m_memoryProblem = new QLabel;
    m_memoryProblem->setWordWrap(true);
    places.place(*m_memoryProblem, look::memory.problem);
}

void PrinterWindow::buildCalls(QGroupBox &pane)
{
    const look::Calls &design = look::calls;
    auto &places = *new Anchoring(pane, designedSize(look::pane(look::PaneId::Calls).place.rect));
    auto *label = new QLabel(text(design.functionText));
    places.place(*label, design.functionLabel);
    m_functionFilter = new QComboBox;
    m_functionFilter->addItem(text(design.everyFunction));
    label->setBuddy(m_functionFilter);
    places.place(*m_functionFilter, design.functionFilter);
    m_failuresOnly = new QCheckBox(text(design.failuresOnlyText));
    places.place(*m_failuresOnly, design.failuresOnly);
    m_callsTable = table(m_callsModel);
    setColumnWidths(*m_callsTable, design.columns);
    places.place(*m_callsTable, design.table);
    auto *summary = new QLabel(text(design.summaryText));
    places.place(*summary, design.summaryLabel);
    m_summaryTable = table(m_summaryModel);
    setColumnWidths(*m_summaryTable, design.summary);
    places.place(*m_summaryTable, design.summaryTable);

    connect(m_functionFilter, &QComboBox::currentIndexChanged, this, &PrinterWindow::filterCalls);
    connect(m_failuresOnly, &QCheckBox::toggled, this, &PrinterWindow::filterCalls);
    connect(m_callsTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PrinterWindow::callPicked);
}

void PrinterWindow::buildConditions(QGroupBox &pane)
{
    const look::ConditionsPane &design = look::conditions;
    auto &places = *new Anchoring(pane, designedSize(look::pane(look::PaneId::Conditions).place.rect));
    for (const look::Switch &s : design.switches) {
        auto *box = new QCheckBox(text(s.text));
        places.place(*box, s.place);
        connect(box, &QCheckBox::clicked, this, &PrinterWindow::switchConditions);
        m_switches.push_back(box);
    }
    auto *label = new QLabel(text(design.slowText));
    places.place(*label, design.slowLabel);
    m_slowField = new QSpinBox;
    m_slowField->setRange(0, design.slowMaximum);
    // Written when the number is done, not at every digit typed.
    m_slowField->setKeyboardTracking(false);
    label->setBuddy(m_slowField);
    places.place(*m_slowField, design.slowField);
    connect(m_slowField, &QSpinBox::valueChanged, this, &PrinterWindow::switchConditions);
    m_conditionsNote = new QLabel;
    m_conditionsNote->setWordWrap(true);
    m_conditionsNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_conditionsNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    places.place(*m_conditionsNote, design.note);
}

void PrinterWindow::open(PrinterFiles files)
{
    m_fallback.stop();
    m_running.stop();
    delete m_notifier;
    m_notifier = nullptr;
    m_watch.reset();
    m_paper->setTape(nullptr);
    m_callsModel.setCalls(nullptr);
    m_memoryModel.setMemory(nullptr);

    m_view = std::make_unique<PrinterView>(std::move(files));
    const PrinterFiles &opened = m_view->files();
    const bool alone = opened.journalOnly();
    setWindowTitle(text(look::caption(opened.name)));
    for (const auto &[id, box] : m_panes)
        box->setVisible(!alone || id == look::PaneId::Calls);
    m_content->place(*m_panes.at(look::PaneId::Calls),
                     alone ? look::calls.alone : look::pane(look::PaneId::Calls).place);
    for (Command save : {Command::SaveDocumentPng, Command::SaveDocumentText, Command::SaveDocumentPdf,
                         Command::SaveRollPng, Command::SaveRollText, Command::SaveRollPdf})
        if (auto found = m_actions.find(save); found != m_actions.end())
            found->second->setEnabled(!alone);

    m_paper->setTape(alone ? nullptr : &m_view->tape());
    m_memoryModel.setMemory(&m_view->memory());
    m_callsModel.setCalls(&m_view->calls());
    m_summaryModel.setFigures({});
    m_pending = {};
    {
        const QSignalBlocker blocker(m_functionFilter);
        m_functionFilter->setCurrentIndex(0);
        while (m_functionFilter->count() > 1)
            m_functionFilter->removeItem(1);
    }
    watch();
    refreshNow();
    showConditions();
    showMemoryProblem();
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
#ifndef _WIN32
    m_notifier = new QSocketNotifier(m_watch->descriptor(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        m_watch->drain();
        refreshNow();
    });
#endif
}

void PrinterWindow::refreshNow()
{
    if (!m_view)
        return;
    const Refreshed changed = m_view->refresh();
    if (changed.memory) {
        m_memoryModel.memoryChanged();
        showMemoryProblem();
    }
    if (changed.conditions)
        showConditions();
    // A large file comes in parts: the paper and the calls are shown once
    // its last part is in (and the summary, which sorts every call's
    // duration, made once).
    m_pending.tape |= changed.tape;
    m_pending.calls |= changed.calls;
    m_pending.callsRestarted |= changed.callsRestarted;
    if (changed.more) {
        m_more.start();
        return;
    }
    const Refreshed shown = std::exchange(m_pending, {});
    if (shown.tape) {
        m_paper->tapeChanged();
        showPaperStatus();
    }
    if (shown.calls) {
        QScrollBar &bar = *m_callsTable->verticalScrollBar();
        const bool atBottom = bar.value() >= bar.maximum();
        m_callsModel.callsChanged(shown.callsRestarted);
        if (atBottom)
            m_callsTable->scrollToBottom();
        if (m_view->calls().runningCount() > 0)
            m_running.start();
        else
            m_running.stop();
        const auto &problems = m_view->calls().problems();
        if (!problems.empty())
            statusBar()->showMessage(text(look::calls.problemPrefix) + text(problems.back()));
        m_summaryModel.setFigures(m_view->calls().summary());
        showFunctions();
    }
}

void PrinterWindow::showPaperStatus()
{
    const bool empty = !m_view || m_view->tape().lineCount() == 0;
    m_paperStatus->setText(text(empty                  ? look::paper.empty
                                : m_paper->following() ? look::paper.following
                                                       : look::paper.paused));
}

void PrinterWindow::showMemoryProblem()
{
    if (m_view)
        m_memoryProblem->setText(text(m_view->memory().problem()));
}

void PrinterWindow::showConditions()
{
    if (!m_view)
        return;
    const Conditions &now = m_view->conditions();
    const auto &switches = look::conditions.switches;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const QSignalBlocker blocker(m_switches[i]);
        m_switches[i]->setChecked(now.*(switches[i].condition));
    }
    {
        const QSignalBlocker blocker(m_slowField);
        m_slowField->setValue(int(now.slowMilliseconds));
    }
    const std::string &control = m_view->files().control;
    m_conditionsNote->setText(control.empty() ? text(look::conditions.none)
                                              : text(look::conditions.writtenTo) + text(control));
}

void PrinterWindow::switchConditions()
{
    if (!m_view || m_view->files().control.empty())
        return;
    Conditions wanted = m_view->conditions();
    const auto &switches = look::conditions.switches;
    for (std::size_t i = 0; i < switches.size(); ++i)
        wanted.*(switches[i].condition) = m_switches[i]->isChecked();
    wanted.slowMilliseconds = m_slowField->value();
    const std::string failed = m_view->setConditions(wanted);
    if (!failed.empty())
        m_conditionsNote->setText(text(look::conditions.writeFailed) + text(failed));
}

void PrinterWindow::showFunctions()
{
    const std::vector<std::string> functions = m_view->calls().functions();
    const QSignalBlocker blocker(m_functionFilter);
    // Functions only ever join, in the order first called.
    for (std::size_t i = std::size_t(m_functionFilter->count() - 1); i < functions.size(); ++i)
        m_functionFilter->addItem(text(functions[i]));
}

void PrinterWindow::filterCalls()
{
    CallFilter filter;
    if (m_functionFilter->currentIndex() > 0)
        filter.function = m_functionFilter->currentText().toStdString();
    filter.failuresOnly = m_failuresOnly->isChecked();
    m_callsModel.setFilter(std::move(filter));
    m_callsTable->scrollToBottom();
}

void PrinterWindow::linePicked(std::size_t line)
{
    if (!m_view)
        return;
    const std::optional<std::size_t> call = m_view->callOfLine(line);
    m_callsModel.setMarkedCall(call);
    if (!call)
        return;
    if (const std::optional<int> row = m_callsModel.rowOf(*call)) {
        const QModelIndex index = m_callsModel.index(*row, 0);
        m_callsTable->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_callsTable->scrollTo(index);
    }
}

void PrinterWindow::callPicked(const QModelIndex &current)
{
    if (!m_view || !current.isValid())
        return;
    const std::size_t call = m_callsModel.callAt(current.row());
    const auto [first, count] = m_view->linesOfCall(call);
    m_paper->markLines(first, count);
    // Brought into view unless the line picked on the paper is one of them.
    const std::optional<std::size_t> picked = m_paper->selectedLine();
    if (count > 0 && (!picked || *picked < first || *picked >= first + count))
        m_paper->showLine(first);
}

std::optional<std::size_t> PrinterWindow::currentDocument() const
{
    if (!m_view)
        return std::nullopt;
    const Tape &tape = m_view->tape();
    if (tape.lineCount() == 0)
        return std::nullopt;
    if (tape.documentCount() == 0)
        return 0;
    if (const auto line = m_paper->selectedLine(); line && *line < tape.lineCount())
        return tape.documentOfLine(*line);
    return tape.documentCount() - 1;
}

QString PrinterWindow::saveDocument(PaperFormat format, const QString &path)
{
    const std::optional<std::size_t> document = currentDocument();
    if (!document)
        return text(look::saving.nothing);
    return savePaper(m_view->tape(), m_paper->look(), *document, *document, format, path);
}

QString PrinterWindow::saveRoll(PaperFormat format, const QString &path)
{
    if (!currentDocument())
        return text(look::saving.nothing);
    return savePaper(m_view->tape(), m_paper->look(), 0, SIZE_MAX, format, path);
}

void PrinterWindow::run(Command command)
{
    switch (command) {
    case Command::OpenCupomtefFolder: openKnown("cupomtef"); break;
    case Command::OpenKestaFolder: openKnown("Kesta"); break;
    case Command::OpenOtherFolder: openOtherFolder(); break;
    case Command::OpenJournal: openJournal(); break;
    case Command::Quit: QMainWindow::close(); break;
    default: saveAs(command); break;
    }
}

void PrinterWindow::openKnown(const char *program)
{
    for (const KnownFolder &known : knownFolders()) {
        if (known.program != program)
            continue;
        std::error_code error;
        if (!std::filesystem::is_directory(std::filesystem::u8path(known.folder), error)) {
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
    std::map<QAbstractButton *, Command> choices;
    for (Command command : {Command::OpenCupomtefFolder, Command::OpenKestaFolder})
        choices[box.addButton(text(look::menuItem(command).text), QMessageBox::AcceptRole)] = command;
    choices[box.addButton(text(look::opening.otherFolder), QMessageBox::AcceptRole)] = Command::OpenOtherFolder;
    box.exec();
    if (const auto chosen = choices.find(box.clickedButton()); chosen != choices.end())
        run(chosen->second);
}

void PrinterWindow::saveAs(Command command)
{
    if (!m_view)
        return;
    const look::SaveFormat format = look::saveFormat(command);
    const QString name = text(savesDocument(command) ? look::saving.documentName : look::saving.rollName) +
                         QLatin1Char('.') + text(format.extension);
    const QString path = QFileDialog::getSaveFileName(this, dialogCaption(look::menuItem(command).text), name,
                                                      text(format.filter));
    if (path.isEmpty())
        return;
    const QString failed = savesDocument(command) ? saveDocument(formatOf(command), path)
                                                  : saveRoll(formatOf(command), path);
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
