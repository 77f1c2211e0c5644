#include "memorymodel.h"

#include <QBrush>

#include "paperpainter.h"
#include "viewerdesign.h"

namespace viewer::qt {

void MemoryModel::setMemory(const MemoryView *memory)
{
    beginResetModel();
    m_memory = memory;
    endResetModel();
}

void MemoryModel::memoryChanged()
{
    setMemory(m_memory);
}

int MemoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_memory ? 0 : int(m_memory->rows().size());
}

int MemoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(look::memory.columns.size());
}

QVariant MemoryModel::data(const QModelIndex &index, int role) const
{
    if (!m_memory || !index.isValid() || std::size_t(index.row()) >= m_memory->rows().size())
        return {};
    const MemoryRow &row = m_memory->rows()[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const std::string &s = index.column() == 0 ? row.label : row.value;
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case Qt::BackgroundRole:
        return row.changed ? QVariant(QBrush(colour(look::memory.changed))) : QVariant();
    case Qt::UserRole:  // how deep the label is indented
        return row.depth;
    default:
        return {};
    }
}

QVariant MemoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        std::size_t(section) >= look::memory.columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(look::memory.columns[std::size_t(section)].title);
}

}  // namespace viewer::qt
