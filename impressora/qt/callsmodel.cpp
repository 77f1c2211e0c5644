#include "callsmodel.h"

#include <QBrush>
#include <QFont>
#include <QTime>

#include <algorithm>

#include "paperpainter.h"
#include "viewerdesign.h"

namespace viewer::qt {
namespace {

std::int64_t nowMs()
{
    return QTime::currentTime().msecsSinceStartOfDay();
}

QString text(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

CallsModel::CallsModel(QObject *parent) : QAbstractTableModel(parent) {}

void CallsModel::setCalls(const Calls *calls)
{
    beginResetModel();
    if (calls != m_calls)
        m_marked.reset();
    m_calls = calls;
    m_cachedCall.reset();
    m_shown = calls && filtering() ? calls->filtered(m_filter) : std::vector<std::size_t>{};
    m_rows = !calls ? 0 : filtering() ? int(m_shown.size()) : int(calls->count());
    endResetModel();
}

void CallsModel::callsChanged(bool restarted)
{
    m_cachedCall.reset();
    if (!m_calls)
        return;
    if (restarted || filtering()) {
        setCalls(m_calls);
        return;
    }
    const int now = int(m_calls->count());
    // Running calls may have returned since, however far back they began;
    // the view repaints only the rows it shows.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
    if (now > m_rows) {
        beginInsertRows({}, m_rows, now - 1);
        m_rows = now;
        endInsertRows();
    } else if (now < m_rows) {
        setCalls(m_calls);
    }
}

void CallsModel::setFilter(CallFilter filter)
{
    m_filter = std::move(filter);
    setCalls(m_calls);
}

void CallsModel::tick()
{
    m_cachedCall.reset();
    if (m_rows > 0)
        emit dataChanged(index(0, int(look::CallColumn::Answer)),
                         index(m_rows - 1, int(look::CallColumn::Duration)));
}

std::size_t CallsModel::callAt(int row) const
{
    return filtering() ? m_shown.at(std::size_t(row)) : std::size_t(row);
}

std::optional<int> CallsModel::rowOf(std::size_t call) const
{
    if (!filtering())
        return call < std::size_t(m_rows) ? std::optional<int>(int(call)) : std::nullopt;
    const auto at = std::lower_bound(m_shown.begin(), m_shown.end(), call);
    if (at == m_shown.end() || *at != call)
        return std::nullopt;
    return int(at - m_shown.begin());
}

void CallsModel::setMarkedCall(std::optional<std::size_t> call)
{
    const auto update = [this](std::optional<std::size_t> c) {
        if (!c)
            return;
        if (const auto row = rowOf(*c))
            emit dataChanged(index(*row, 0), index(*row, columnCount() - 1));
    };
    const auto before = m_marked;
    m_marked = call;
    update(before);
    update(call);
}

const CallRow &CallsModel::rowAt(int row) const
{
    const std::size_t call = callAt(row);
    if (m_cachedCall != call) {
        m_cached = m_calls->row(call, nowMs());
        m_cachedCall = call;
    }
    return m_cached;
}

int CallsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CallsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(look::calls.columns.size());
}

QVariant CallsModel::data(const QModelIndex &index, int role) const
{
    if (!m_calls || !index.isValid() || index.row() >= m_rows)
        return {};
    const CallRow &row = rowAt(index.row());
    const look::Calls &design = look::calls;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (design.columns[std::size_t(index.column())].id) {
        case look::CallColumn::Time: return text(row.time);
        case look::CallColumn::Function: return text(row.function);
        case look::CallColumn::Arguments: return text(row.arguments);
        case look::CallColumn::Answer: return text(row.answer);
        case look::CallColumn::Duration: return text(row.duration);
        case look::CallColumn::Notes: return text(row.notes);
        }
        return {};
    case Qt::ForegroundRole:
        if (row.running)
            return QBrush(colour(design.running));
        if (row.failed)
            return QBrush(colour(design.failed));
        if (row.slow)
            return QBrush(colour(design.slow));
        return {};
    case Qt::BackgroundRole:
        if (m_marked == callAt(index.row()))
            return QBrush(colour(design.marked));
        return {};
    case Qt::FontRole:
        if (row.slow || row.running) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant CallsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        std::size_t(section) >= look::calls.columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(look::calls.columns[std::size_t(section)].title);
}

}  // namespace viewer::qt
