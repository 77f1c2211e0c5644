/*
 * Feeds Qt's views from the summary table, with the order of design::calls.summary deciding both a
 * column's title and the figure shown under it, so the two cannot drift apart.
 */
#include "summarymodel.h"

#include "impressoradesign.h"

namespace impressora::qt {

void SummaryModel::setCalls(const Calls *calls)
{
    // The reset brackets the swap because the new figures may have another number of rows; views
    // drop the indexes they held.
    beginResetModel();
    m_table.setCalls(calls);
    endResetModel();
}

int SummaryModel::rowCount(const QModelIndex &parent) const
{
    // Qt asks with a valid parent for the rows beneath a cell; 0 keeps this a flat table and not a
    // tree.
    return parent.isValid() ? 0 : int(m_table.rows());
}

int SummaryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(design::calls.summary.size());
}

QVariant SummaryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= m_table.rows())
        return {};
    const design::SummaryColumn column = design::calls.summary[std::size_t(index.column())].id;
    if (role == Qt::TextAlignmentRole)
        return SummaryTable::figures(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    const std::string cell = m_table.cell(std::size_t(index.row()), column);
    return QString::fromUtf8(cell.data(), qsizetype(cell.size()));
}

QVariant SummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        std::size_t(section) >= design::calls.summary.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(design::calls.summary[std::size_t(section)].title);
}

}  // namespace impressora::qt
