// The calls pane: the core's calls table shown, following the journal while
// at its end, filtered by function or to failures, a running call's time
// moving on; and each function's figures beneath.
#pragma once

#include <QTimer>

#include <cstddef>
#include <optional>

#include "callsmodel.h"
#include "rowsview.h"
#include "summarymodel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTableView;

namespace impressora::qt {

class CallsPane {
public:
    explicit CallsPane(QGroupBox &box);
    CallsPane(const CallsPane &) = delete;
    CallsPane &operator=(const CallsPane &) = delete;

    fiscal::RowsView &table() { return *m_table; }
    CallsModel &model() { return m_model; }
    QComboBox &functionFilter() { return *m_functionFilter; }
    QCheckBox &failuresOnly() { return *m_failuresOnly; }
    QTableView &summaryTable() { return *m_summaryTable; }

    // Another printer's calls (nullptr: none), every function shown.
    void setCalls(const Calls *calls);
    void callsChanged(bool restarted);
    // Marks the call and selects it where the filter shows it.
    void markCall(std::optional<std::size_t> call);

private:
    // The function filter's entries past `kept` as the core's, its choice the core's.
    void showFunctions(std::size_t kept);
    void filterCalls();
    void show(const CallsChange &change);

    CallsModel m_model;
    SummaryModel m_summary;
    QTimer m_running;  // a running call's time so far
    QComboBox *m_functionFilter;
    QCheckBox *m_failuresOnly;
    fiscal::RowsView *m_table;  // a year's calls: nothing kept per row
    QTableView *m_summaryTable;
};

}  // namespace impressora::qt
