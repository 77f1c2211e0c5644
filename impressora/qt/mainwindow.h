// The virtual printer's window: its menu and the four panes over one
// printer's files, the paper and the calls linked, brought up to date when
// the files change (the change watch's descriptor, and a timer when the
// core says to read again). What it shows comes from the core's
// Session.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>

#include "callspane.h"
#include "changewatch.h"
#include "conditionspane.h"
#include "memorypane.h"
#include "paperexport.h"
#include "paperpane.h"
#include "session.h"
#include "sessionview.h"
#include "impressoradesign.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSocketNotifier;
class QSpinBox;
class QTableView;

namespace impressora::qt {

class Anchoring;
class PaperView;

class MainWindow final : public QMainWindow, private SessionView {
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void open(PrinterFiles files);
    // Asks which of the known folders (or which other folder) to open.
    void offerFolders();
    // Reads what changed and shows it; the change watch calls it.
    void refreshNow();

    // Empty on success, else why not. The menu asks for the path first.
    QString saveDocument(PaperFormat format, const QString &path);
    QString saveRoll(PaperFormat format, const QString &path);

    // What the window shows, for whoever drives it.
    const Session *session() const { return m_session.get(); }
    Session *session() { return m_session.get(); }
    PaperView &paper() { return m_paper->roll(); }
    QLabel &paperStatus() { return m_paper->status(); }
    QTableView &memoryTable() { return m_memory->table(); }
    QLabel &memoryProblem() { return m_memory->problem(); }
    fiscal::RowsView &callsTable() { return m_calls->table(); }
    CallsModel &callsModel() { return m_calls->model(); }
    QComboBox &functionFilter() { return m_calls->functionFilter(); }
    QCheckBox &failuresOnly() { return m_calls->failuresOnly(); }
    QTableView &summaryTable() { return m_calls->summaryTable(); }
    QCheckBox &switchBox(std::size_t index) { return m_conditions->switchBox(index); }
    QSpinBox &slowField() { return m_conditions->slowField(); }
    QLabel &conditionsNote() { return m_conditions->note(); }
    ConditionsPane &conditions() { return *m_conditions; }
    MemoryPane &memory() { return *m_memory; }
    QAction &action(design::Command command) { return *m_actions.at(command); }
    QGroupBox &pane(design::PaneId id) { return *m_panes.at(id); }

private:
    void buildMenu();
    void buildPanes();

    // What a refresh shows, on the panes.
    void showMemory() override;
    void showConditions() override;
    void showTape(bool restarted) override;
    void showPowerCuts(const std::vector<std::size_t> &cuts) override;
    void offerCommonLines() override;
    void showCalls(bool restarted) override;
    void showJournalProblem(const std::string &problem) override;

    void run(design::Command command);
    void openKnown(const char *program);
    void openOtherFolder();
    void openJournal();
    void saveAs(design::Command command);

    void watch();
    void linePicked(std::size_t line);
    void callPicked(const QModelIndex &current);
    // What a save takes, as the core decides from the selected line.
    std::optional<SaveCover> cover(SaveScope scope) const;
    void complain(const QString &text);

    std::unique_ptr<Session> m_session;
    std::unique_ptr<ChangeWatch> m_watch;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_next;  // reads again, told of no change, when the core says

    std::map<design::Command, QAction *> m_actions;
    std::map<design::PaneId, QGroupBox *> m_panes;
    Anchoring *m_content = nullptr;
    std::unique_ptr<PaperPane> m_paper;
    std::unique_ptr<MemoryPane> m_memory;
    std::unique_ptr<CallsPane> m_calls;
    std::unique_ptr<ConditionsPane> m_conditions;
};

}  // namespace impressora::qt
