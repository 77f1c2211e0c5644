/*
 * Puts the core's table of calls behind Qt's model interface, asking it for text and tone whenever
 * the view does. Changes go to m_table first; the CallsChange it returns then goes through tell(),
 * which turns it into a reset, or into changed and inserted rows. m_rows is the count the view has
 * been told, and rowCount() answers with it, so it moves only between the begin and end calls.
 * Marking and ticking change no row count and only emit dataChanged.
 */
#include "callsmodel.h"

#include <QBrush>
#include <QFont>
#include <QTime>

#include "paperpainter.h"
#include "impressoradesign.h"

namespace impressora::qt {

CallsModel::CallsModel(QObject *parent)
    : QAbstractTableModel(parent), m_table([] { return QTime::currentTime().msecsSinceStartOfDay(); })
{
}

void CallsModel::setCalls(const Calls *calls)
{
    beginResetModel();
    m_table.setCalls(calls);
    m_rows = int(m_table.rows());
    endResetModel();
}

CallsChange CallsModel::callsChanged(bool restarted, bool newestShown)
{
    const CallsChange change = m_table.update(restarted, newestShown);
    tell(change);
    return change;
}

CallsChange CallsModel::choose(std::size_t entry, bool failuresOnly)
{
    const CallsChange change = m_table.choose(entry, failuresOnly);
    tell(change);
    return change;
}

// Called after m_table has changed but before the view knows. With 10 rows told and 13 now in the
// table, rows 0 to 9 are reported as changed, then 10 to 12 as inserted.
void CallsModel::tell(const CallsChange &change)
{
    // A reset replaces every row, so nothing finer needs telling after it.
    if (change.reset) {
        beginResetModel();
        m_rows = int(m_table.rows());
        endResetModel();
        return;
    }
    // Uses the old count: the new rows do not exist for the view until they are inserted below.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
    if (const int now = int(m_table.rows()); now > m_rows) {
        beginInsertRows({}, m_rows, now - 1);
        m_rows = now;
        endInsertRows();
    }
}

void CallsModel::tick()
{
    // All the rows the view knows are reported, so running calls' times are asked for again.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

std::optional<int> CallsModel::rowOf(std::size_t call) const
{
    const std::optional<std::size_t> row = m_table.rowOf(call);
    return row ? std::optional<int>(int(*row)) : std::nullopt;
}

void CallsModel::repaint(const std::vector<std::size_t> &rows)
{
    for (const std::size_t row : rows)
        emit dataChanged(index(int(row), 0), index(int(row), columnCount() - 1));
}

void CallsModel::setMarkedCall(std::optional<std::size_t> call)
{
    repaint(m_table.mark(call));
}

// `row` must be one of the table's rows: the cast would turn -1 into a huge index.
std::size_t CallsModel::pick(int row)
{
    repaint(m_table.pick(std::size_t(row)));
    return *m_table.markedCall();
}

int CallsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CallsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(design::calls.columns.size());
}

QVariant CallsModel::data(const QModelIndex &index, int role) const
{
    // Both counts are checked because the table changes before the view is told, so for a moment
    // m_rows and the table's own count can differ.
    if (!index.isValid() || index.row() >= m_rows || std::size_t(index.row()) >= m_table.rows())
        return {};
    const std::size_t row = std::size_t(index.row());
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the cell, so text cut off by a narrow column can still be read.
    case Qt::ToolTipRole: {
        const std::string cell = m_table.cell(row, design::calls.columns[std::size_t(index.column())].id);
        return QString::fromUtf8(cell.data(), qsizetype(cell.size()));
    }
    case Qt::ForegroundRole:
        if (const std::optional<design::Colour> tone = design::callColour(m_table.tone(row)))
            return QBrush(colour(*tone));
        // No tone colour: an empty value leaves the view its own text colour.
        return {};
    case Qt::BackgroundRole:
        return m_table.marked(row) ? QVariant(QBrush(colour(design::calls.marked))) : QVariant();
    case Qt::FontRole:
        if (design::callBold(m_table.tone(row))) {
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
        std::size_t(section) >= design::calls.columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(design::calls.columns[std::size_t(section)].title);
}

}  // namespace impressora::qt
