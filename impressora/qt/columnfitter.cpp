/*
 * Shares a table's width among its columns from what the visible rows need. Model changes,
 * scrolling, resizing and showing all call later(), which starts a zero timer; fit() then measures
 * once the event loop is reached again. The widest text seen is kept in m_widest until a model
 * reset clears it.
 */
#include "columnfitter.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

#include "impressoradesign.h"

namespace impressora::qt {

// m_widest takes its size from m_columns, as `columns` has been moved from by then; m_columns must
// stay declared first.
ColumnFitter::ColumnFitter(QAbstractItemView &table, QHeaderView &header, std::vector<std::pair<int, bool>> columns)
    : QObject(&table), m_table(table), m_header(header), m_columns(std::move(columns)), m_widest(m_columns.size(), 0)
{
    header.setStretchLastSection(false);
    header.setSectionResizeMode(QHeaderView::Interactive);
    // The rows in view only, however many there are.
    header.setResizeContentsPrecision(0);
    // Many changes in a row (a journal read in parts) fit once.
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    QObject::connect(&m_pending, &QTimer::timeout, this, &ColumnFitter::fit);
    QAbstractItemModel *model = table.model();
    // New contents may be narrower, so the old widths are dropped before fitting.
    QObject::connect(model, &QAbstractItemModel::modelReset, this, [this] {
        forget();
        later();
    });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::later);
    QObject::connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::later);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::later);
    // Scrolling brings other rows into view, perhaps with wider text.
    QObject::connect(table.verticalScrollBar(), &QScrollBar::valueChanged, this, &ColumnFitter::later);
    // The viewport is watched, not the table: its width is the one shared out, and it also changes
    // when a scroll bar comes or goes.
    table.viewport()->installEventFilter(this);
    fit();
}

void ColumnFitter::forget() { std::fill(m_widest.begin(), m_widest.end(), 0); }

void ColumnFitter::later() { m_pending.start(); }

bool ColumnFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        later();
    return QObject::eventFilter(watched, event);
}

void ColumnFitter::fit()
{
    // A direct call does the work of the waiting one.
    m_pending.stop();
    // Hidden, the view would measure every row; it fits again when shown.
    if (!m_table.isVisible())
        return;
    QHeaderView &header = m_header;
    std::vector<design::ColumnNeed> needs;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const auto [width, fits] = m_columns[i];
        if (fits) {
            const int column = int(i);
            const int text = std::max(header.sectionSizeHint(column),
                                      m_table.sizeHintForColumn(column));  // the rows in view
            // Texts of 80, 120 and then 90 leave 120 here.
            m_widest[i] = std::max(m_widest[i], text);
        }
        // A column that does not fit keeps 0 as its widest text.
        needs.push_back({width, fits, m_widest[i]});
    }
    const std::vector<int> widths = design::fittedWidths(needs, m_table.viewport()->width());
    // Only sections whose width differs are resized, sparing the view needless work.
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (header.sectionSize(int(i)) != widths[i])
            header.resizeSection(int(i), widths[i]);
}

}  // namespace impressora::qt
