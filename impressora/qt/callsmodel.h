// The calls table over the core's table of calls: no row object, each
// cell's text and tone asked of the core when the view paints it.
#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <optional>

#include "callstable.h"

namespace impressora::qt {

class CallsModel final : public QAbstractTableModel {
public:
    explicit CallsModel(QObject *parent = nullptr);

    const CallsTable &table() const { return m_table; }
    // nullptr: no journal.
    void setCalls(const Calls *calls);
    // The journal grew (or, `restarted`, started again), the filter chosen:
    // the view told what changed.
    CallsChange callsChanged(bool restarted, bool newestShown);
    CallsChange choose(std::size_t entry, bool failuresOnly);
    const CallFilter &filter() const { return m_table.filter(); }
    // Running calls' time so far moved on.
    void tick();

    // Between the table's rows and the calls' indexes.
    std::size_t callAt(int row) const { return m_table.callAt(std::size_t(row)); }
    std::optional<int> rowOf(std::size_t call) const;
    void setMarkedCall(std::optional<std::size_t> call);
    // A row picked: its call, marked.
    std::size_t pick(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void tell(const CallsChange &change);
    void repaint(const std::vector<std::size_t> &rows);

    CallsTable m_table;
    int m_rows = 0;  // as the view was last told
};

}  // namespace impressora::qt
