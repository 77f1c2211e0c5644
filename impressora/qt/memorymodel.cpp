/*
 * Serves the core's memory table to a Qt view. The model stores no cells of its own: data() asks
 * m_table for the text, tone or indent each time the view wants one. setMemory() changes the
 * source and memoryChanged() announces new contents in the same one; both reset the model, so
 * views forget their selection and ask for everything again.
 */
#include "memorymodel.h"

#include <QBrush>

#include "panewidgets.h"
#include "paperpainter.h"
#include "impressoradesign.h"

namespace impressora::qt {

void MemoryModel::setMemory(const MemoryView *memory)
{
    beginResetModel();
    m_table.setMemory(memory);
    endResetModel();
}

void MemoryModel::memoryChanged()
{
    beginResetModel();
    endResetModel();
}

int MemoryModel::rowCount(const QModelIndex &parent) const
{
    // Only the root has rows; a cell has no children, as Qt expects of a table.
    return parent.isValid() ? 0 : int(m_table.rowCount());
}

int MemoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(design::memory.columns.size());
}

QVariant MemoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= m_table.rowCount() ||
        std::size_t(index.column()) >= design::memory.columns.size())
        return {};
    const std::size_t row = std::size_t(index.row());
    const MemoryColumn column = design::memory.columns[std::size_t(index.column())].id;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return text(m_table.text(row, column));
    case Qt::BackgroundRole:
        // A row without a tone gives no brush, and the view keeps its usual background.
        if (const auto tone = design::memoryTone(m_table.tone(row)))
            return QBrush(colour(*tone));
        return {};
    case Qt::UserRole:  // how many steps the label stands in
        return m_table.indent(row, column);
    default:
        return {};
    }
}

QVariant MemoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        std::size_t(section) >= design::memory.columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return text(design::memory.columns[std::size_t(section)].title);
}

}  // namespace impressora::qt
