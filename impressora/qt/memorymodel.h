// The fiscal memory's rows as the core's table gives them: each cell's
// text, its indent (UserRole) and the row's tone as its background.
#pragma once

#include <QAbstractTableModel>

#include "memorytable.h"

namespace impressora::qt {

class MemoryModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setMemory(const MemoryView *memory);
    void memoryChanged();
    const MemoryTable &table() const { return m_table; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    MemoryTable m_table;
};

}  // namespace impressora::qt
