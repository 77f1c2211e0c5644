// The virtual printer's window: the four panes over one printer's files,
// built from the design, brought up to date when the files change (the
// change watch's descriptor, or a timer where the file system does not
// notify). What it shows comes from the core's PrinterView.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>

#include "callsmodel.h"
#include "changewatch.h"
#include "memorymodel.h"
#include "paperexport.h"
#include "printerview.h"
#include "summarymodel.h"
#include "viewerdesign.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSocketNotifier;
class QSpinBox;
class QTableView;

namespace viewer::qt {

class Anchoring;
class PaperView;

class PrinterWindow final : public QMainWindow {
public:
    explicit PrinterWindow(QWidget *parent = nullptr);
    ~PrinterWindow() override;

    void open(PrinterFiles files);
    // Asks which of the known folders (or which other folder) to open.
    void offerFolders();
    // Reads what changed and shows it; the change watch calls it.
    void refreshNow();

    // Empty on success, else why not. The menu asks for the path first.
    QString saveDocument(PaperFormat format, const QString &path);
    QString saveRoll(PaperFormat format, const QString &path);

    // What the window shows, for whoever drives it.
    const PrinterView *printer() const { return m_view.get(); }
    PaperView &paper() { return *m_paper; }
    QLabel &paperStatus() { return *m_paperStatus; }
    QTableView &memoryTable() { return *m_memoryTable; }
    QLabel &memoryProblem() { return *m_memoryProblem; }
    QTableView &callsTable() { return *m_callsTable; }
    CallsModel &callsModel() { return m_callsModel; }
    QComboBox &functionFilter() { return *m_functionFilter; }
    QCheckBox &failuresOnly() { return *m_failuresOnly; }
    QTableView &summaryTable() { return *m_summaryTable; }
    QCheckBox &switchBox(std::size_t index) { return *m_switches.at(index); }
    QSpinBox &slowField() { return *m_slowField; }
    QLabel &conditionsNote() { return *m_conditionsNote; }
    QAction &action(look::Command command) { return *m_actions.at(command); }
    QGroupBox &pane(look::PaneId id) { return *m_panes.at(id); }

private:
    void buildMenu();
    QGroupBox *buildPane(Anchoring &content, const look::Pane &pane);
    void buildPaper(QGroupBox &pane);
    void buildMemory(QGroupBox &pane);
    void buildCalls(QGroupBox &pane);
    void buildConditions(QGroupBox &pane);

    void run(look::Command command);
    void openKnown(const char *program);
    void openOtherFolder();
    void openJournal();
    void saveAs(look::Command command);

    void watch();
    void showPaperStatus();
    void showMemoryProblem();
    void showConditions();
    void showFunctions();
    void switchConditions();
    void filterCalls();
    void linePicked(std::size_t line);
    void callPicked(const QModelIndex &current);
    // Documents the save commands take: the selected line's, else the newest.
    std::optional<std::size_t> currentDocument() const;
    void complain(const QString &text);

    std::unique_ptr<PrinterView> m_view;
    std::unique_ptr<ChangeWatch> m_watch;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_fallback;   // where the file system does not notify
    QTimer m_running;    // a running call's time so far
    QTimer m_more;       // a large file read in parts
    Refreshed m_pending;  // what a large file's parts changed, shown after its last

    std::map<look::Command, QAction *> m_actions;
    std::map<look::PaneId, QGroupBox *> m_panes;
    Anchoring *m_content = nullptr;
    PaperView *m_paper = nullptr;
    QLabel *m_paperStatus = nullptr;
    QTableView *m_memoryTable = nullptr;
    QLabel *m_memoryProblem = nullptr;
    QTableView *m_callsTable = nullptr;
    QComboBox *m_functionFilter = nullptr;
    QCheckBox *m_failuresOnly = nullptr;
    QTableView *m_summaryTable = nullptr;
    std::vector<QCheckBox *> m_switches;
    QSpinBox *m_slowField = nullptr;
    QLabel *m_conditionsNote = nullptr;
    CallsModel m_callsModel;
    SummaryModel m_summaryModel;
    MemoryModel m_memoryModel;
};

}  // namespace viewer::qt
