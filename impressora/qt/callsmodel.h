// The calls table over the core's calls: no row object, each row's texts
// asked of the core when the view paints it, through the filter's indexes.
#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "calls.h"

namespace viewer::qt {

class CallsModel final : public QAbstractTableModel {
public:
    explicit CallsModel(QObject *parent = nullptr);

    // nullptr: no journal.
    void setCalls(const Calls *calls);
    // The journal grew (or, `restarted`, started again).
    void callsChanged(bool restarted);
    void setFilter(CallFilter filter);
    const CallFilter &filter() const { return m_filter; }
    // Running calls' time so far moved on.
    void tick();

    // Between the table's rows and the calls' indexes.
    std::size_t callAt(int row) const;
    std::optional<int> rowOf(std::size_t call) const;
    void setMarkedCall(std::optional<std::size_t> call);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool filtering() const { return !m_filter.function.empty() || m_filter.failuresOnly; }
    const CallRow &rowAt(int row) const;

    const Calls *m_calls = nullptr;
    CallFilter m_filter;
    std::vector<std::size_t> m_shown;  // while filtering
    int m_rows = 0;
    std::optional<std::size_t> m_marked;
    // The row last made, as a view asks for each column in turn.
    mutable std::optional<std::size_t> m_cachedCall;
    mutable CallRow m_cached;
};

}  // namespace viewer::qt
