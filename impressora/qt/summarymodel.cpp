#include "summarymodel.h"

#include "money.h"
#include "viewerdesign.h"

namespace viewer::qt {

void SummaryModel::setFigures(std::vector<fiscal::journal::FunctionFigures> figures)
{
    beginResetModel();
    m_figures = std::move(figures);
    endResetModel();
}

int SummaryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_figures.size());
}

int SummaryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(look::calls.summary.size());
}

QVariant SummaryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= m_figures.size())
        return {};
    const fiscal::journal::FunctionFigures &f = m_figures[std::size_t(index.row())];
    using C = look::SummaryColumn;
    const C column = look::calls.summary[std::size_t(index.column())].id;
    if (role == Qt::TextAlignmentRole)
        return column == C::Function ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // No durations in the journal (the stand-in's own): nothing to show.
    const auto duration = [&f](double ms) {
        return f.timed > 0 ? QString::fromStdString(millisecondsText(ms)) : QString();
    };
    switch (column) {
    case C::Function: return QString::fromStdString(f.function);
    case C::Calls: return qulonglong(f.calls);
    case C::Failures: return qulonglong(f.failures);
    case C::Shortest: return duration(f.shortest);
    case C::Median: return duration(f.median);
    case C::Longest: return duration(f.longest);
    }
    return {};
}

QVariant SummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        std::size_t(section) >= look::calls.summary.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(look::calls.summary[std::size_t(section)].title);
}

}  // namespace viewer::qt
