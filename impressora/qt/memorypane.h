// The fiscal memory pane: the memory's rows as a table, nested rows
// indented, changed values marked, and what could not be read beneath;
// then the saved states: one saved under a name, one restored (after a box
// asks), and what that answered.
#pragma once

#include "memorymodel.h"
#include "snapshotscreen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace impressora::qt {

class MemoryPane {
public:
    explicit MemoryPane(QGroupBox &box);
    MemoryPane(const MemoryPane &) = delete;
    MemoryPane &operator=(const MemoryPane &) = delete;

    QTableView &table() { return *m_table; }
    QLabel &problem() { return *m_problem; }
    QLineEdit &nameField() { return *m_name; }
    QPushButton &saveButton() { return *m_save; }
    QListWidget &snapshots() { return *m_snapshots; }
    QPushButton &restoreButton() { return *m_restore; }
    QLabel &answer() { return *m_answer; }

    void setMemory(const MemoryView *memory);
    // nullptr: none.
    void setSnapshots(SnapshotList *snapshots);
    void memoryChanged();
    void showProblem();

private:
    void showSnapshots();
    void save();
    void restore();

    SnapshotScreen m_saved;
    MemoryModel m_model;
    QTableView *m_table;
    QLabel *m_problem;
    QLineEdit *m_name;
    QPushButton *m_save;
    QListWidget *m_snapshots;
    QPushButton *m_restore;
    QLabel *m_answer;
};

}  // namespace impressora::qt
