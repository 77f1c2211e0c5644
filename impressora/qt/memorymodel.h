// The fiscal memory's rows: label and value, nested rows indented, the rows
// the last change moved marked.
#pragma once

#include <QAbstractTableModel>

#include "memoryview.h"

namespace viewer::qt {

class MemoryModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setMemory(const MemoryView *memory);
    void memoryChanged();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const MemoryView *m_memory = nullptr;
};

}  // namespace viewer::qt
