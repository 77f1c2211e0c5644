#include "controllinesmodel.h"

#include <QBrush>

#include "panewidgets.h"
#include "paperpainter.h"
#include "viewerdesign.h"

namespace viewer::qt {

void ControlLinesModel::setLines(const std::vector<ControlLineRow> *lines)
{
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

int ControlLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_lines ? 0 : int(m_lines->size());
}

int ControlLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(look::conditions.lineColumns.size());
}

QVariant ControlLinesModel::data(const QModelIndex &index, int role) const
{
    if (!m_lines || !index.isValid() || std::size_t(index.row()) >= m_lines->size())
        return {};
    const ControlLineRow &row = (*m_lines)[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return text(look::lineCell(row, look::conditions.lineColumns[std::size_t(index.column())].id));
    case Qt::ToolTipRole:
        return text(row.problem.empty() ? row.text : row.problem);
    case Qt::ForegroundRole:
        return QBrush(colour(look::lineTone(row.tone)));
    default:
        return {};
    }
}

QVariant ControlLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        std::size_t(section) >= look::conditions.lineColumns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return text(look::conditions.lineColumns[std::size_t(section)].title);
}

}  // namespace viewer::qt
