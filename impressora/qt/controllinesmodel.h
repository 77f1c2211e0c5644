// The control file's lines as the core's table gives them: each cell's
// text, the row's tone as its colour, its tip.
#pragma once

#include <QAbstractTableModel>

#include "controllinestable.h"

namespace impressora::qt {

class ControlLinesModel final : public QAbstractTableModel {
public:
    explicit ControlLinesModel(const ControlLinesTable &table) : m_table(table) {}
    // The table's rows changed (or it shows other lines).
    void linesChanged()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ControlLinesTable &m_table;
};

}  // namespace impressora::qt
