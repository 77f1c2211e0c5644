/*
 * Shows the control file's lines as a flat, read-only table. Nothing is copied here: each count,
 * text, tip and tone is asked of m_table when the view wants it, and the columns come from the
 * design.
 */
#include "controllinesmodel.h"

#include <QBrush>

#include "panewidgets.h"
#include "paperpainter.h"
#include "impressoradesign.h"

namespace impressora::qt {

int ControlLinesModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_table.rowCount());
}

int ControlLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(design::conditions.lineColumns.size());
}

QVariant ControlLinesModel::data(const QModelIndex &index, int role) const
{
    // The lines can change before the view is told, so an index may be past the end.
    if (!index.isValid() || std::size_t(index.row()) >= m_table.rowCount() ||
        std::size_t(index.column()) >= design::conditions.lineColumns.size())
        return {};
    const std::size_t row = std::size_t(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(m_table.text(row, design::conditions.lineColumns[std::size_t(index.column())].id));
    // The tip belongs to the line, the same in every column.
    case Qt::ToolTipRole:
        return text(m_table.tip(row));
    case Qt::ForegroundRole:
        return QBrush(colour(design::lineTone(m_table.tone(row))));
    default:
        return {};
    }
}

QVariant ControlLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The sign is tested before the cast, which would make -1 huge. Row headers go to the base
    // class, which numbers them from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        std::size_t(section) >= design::conditions.lineColumns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return text(design::conditions.lineColumns[std::size_t(section)].title);
}

}  // namespace impressora::qt
