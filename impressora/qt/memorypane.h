// The fiscal memory pane: the memory's rows as a table, nested rows
// indented, changed values marked, and what could not be read beneath.
#pragma once

#include "memorymodel.h"

class QGroupBox;
class QLabel;
class QTableView;

namespace viewer::qt {

class MemoryPane {
public:
    explicit MemoryPane(QGroupBox &box);
    MemoryPane(const MemoryPane &) = delete;
    MemoryPane &operator=(const MemoryPane &) = delete;

    QTableView &table() { return *m_table; }
    QLabel &problem() { return *m_problem; }

    void setMemory(const MemoryView *memory);
    void memoryChanged();
    void showProblem();

private:
    const MemoryView *m_memory = nullptr;
    MemoryModel m_model;
    QTableView *m_table;
    QLabel *m_problem;
};

}  // namespace viewer::qt
