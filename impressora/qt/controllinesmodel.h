// The control file's lines as the core lists them: number, line, state,
// each row in its tone's colour, why it cannot be read as its tip.
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "controllines.h"

namespace viewer::qt {

class ControlLinesModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // nullptr: none.
    void setLines(const std::vector<ControlLineRow> *lines);
    void linesChanged() { setLines(m_lines); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<ControlLineRow> *m_lines = nullptr;
};

}  // namespace viewer::qt
