// The per-function summary over the core's summary table: calls, failures,
// shortest, median and longest duration, one row a function.
#pragma once

#include <QAbstractTableModel>

#include "callstable.h"

namespace impressora::qt {

class SummaryModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The figures now (nullptr: none).
    void setCalls(const Calls *calls);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    SummaryTable m_table;
};

}  // namespace impressora::qt
