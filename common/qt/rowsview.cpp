/*
 * Draws and navigates a table whose rows are found by arithmetic: a row's top is its number times
 * the row height, less offset(). Painting, hit tests, selection and scrolling all take their
 * vertical place from offset(), and their columns from the header, which may have moved or hidden
 * sections. The vertical scroll bar counts rows, the horizontal one pixels. Whatever changes the
 * row count, the row height or the sections has to run updateGeometries(), which sets the scroll
 * ranges that offset() relies on, and then repaint.
 */
#include "rowsview.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "rowsaccessible.h"

namespace fiscal {

namespace {

// Every cell is drawn a grid line narrower and lower, as QTableView's.
constexpr int kGrid = 1;

}  // namespace

RowsView::RowsView(QWidget *parent)
    : QAbstractItemView(parent), m_header(new QHeaderView(Qt::Horizontal, this)),
      m_rowHeight(fontMetrics().height() + 4)
{
    // Done here so that the factory is in place before a screen reader can ask about this view.
    tellRowsViewsToScreenReaders();
    m_header->setSectionsClickable(true);
    setTabKeyNavigation(true);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    // Any change to the sections can alter the header's length or height, and with them the
    // horizontal range and the viewport's margin.
    const auto relaid = [this] {
        updateGeometries();
        viewport()->update();
    };
    connect(m_header, &QHeaderView::sectionResized, this, relaid);
    connect(m_header, &QHeaderView::sectionMoved, this, relaid);
    connect(m_header, &QHeaderView::sectionCountChanged, this, relaid);
    connect(m_header, &QHeaderView::geometriesChanged, this, relaid);
}

// The header goes with the widgets below this one, after this part is gone:
// what it says then must not reach it.
RowsView::~RowsView()
{
    disconnect(m_header, nullptr, this, nullptr);
}

void RowsView::setRowHeight(int height)
{
    // At least 1, since the height is a divisor in the row arithmetic below.
    m_rowHeight = std::max(1, height);
    updateGeometries();
    viewport()->update();
}

int RowsView::rows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

// Take 100 rows of 20 pixels in a viewport 110 high: 5 rows fit, so the bar ends at 95. There the
// offset is 2000 - 110 = 1890 rather than 1900, which puts row 99 exactly at the foot and leaves
// the lower half of row 94 at the top. A maximum of 0 means there is nothing to scroll. The
// product is 64-bit because 150 million such rows make 3,000,000,000 pixels, more than an int
// holds.
qint64 RowsView::offset() const
{
    const QScrollBar &down = *verticalScrollBar();
    if (down.value() >= down.maximum() && down.maximum() > 0)
        return std::max<qint64>(0, qint64(rows()) * m_rowHeight - viewport()->height());
    return qint64(down.value()) * m_rowHeight;
}

// Rows far away are pinned at about a thousand million pixels: still well outside the viewport,
// and with room for callers to add a height without overflow.
int RowsView::rowY(int row) const
{
    return int(std::clamp<qint64>(qint64(row) * m_rowHeight - offset(), -(1 << 30), 1 << 30));
}

int RowsView::firstRowInView() const { return int(offset() / m_rowHeight); }

// The - 1 leaves out a row that starts right below the viewport: at offset 0 and height 100, rows
// of 20 give 99 / 20 = 4, so rows 0 to 4. An empty table gives -1.
int RowsView::lastRowInView() const
{
    return int(std::min<qint64>(rows() - 1, (offset() + viewport()->height() - 1) / m_rowHeight));
}

int RowsView::rowsInView() const { return std::max(1, viewport()->height() / m_rowHeight); }

int RowsView::rowAt(int y) const
{
    // Division rounds towards zero, so without this test a y of -5 at offset 0 would hit row 0.
    if (y < 0)
        return -1;
    const qint64 row = (offset() + y) / m_rowHeight;
    return row < rows() ? int(row) : -1;
}

void RowsView::selectRow(int row)
{
    if (!model() || !selectionModel() || row < 0 || row >= rows())
        return;
    // The current cell goes in the column at the viewport's leading edge, so a table scrolled
    // sideways need not jump back to its first column. Column 0 serves when no section is found
    // there.
    const int column = std::max(0, m_header->logicalIndexAt(isRightToLeft() ? viewport()->width() : 0));
    const QModelIndex index = model()->index(row, column, rootIndex());
    // NoUpdate moves the current index without selecting; the next call then selects the whole row
    // as the view's selection mode has it.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    selectionModel()->select(index, selectionCommand(index) | QItemSelectionModel::Rows);
}

void RowsView::setModel(QAbstractItemModel *model)
{
    // Without this, the previous model would go on calling the lambda below after being replaced.
    disconnect(m_removed);
    QAbstractItemView::setModel(model);
    m_header->setModel(model);
    // The base class has a virtual for rows about to go, but the scroll range needs the count
    // after they have gone, hence this signal.
    if (model)
        m_removed = connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
            updateGeometries();
            viewport()->update();
        });
    // The base's setModel() resets the view while the header still has the old model, so the
    // geometry is worked out again now that both agree.
    updateGeometries();
}

// In viewport coordinates, and one pixel short each way for the grid: a row of 20 pixels gives a
// cell of 19. An index of another model or parent has no place here.
QRect RowsView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.model() != model())
        return {};
    return QRect(m_header->sectionViewportPosition(index.column()), rowY(index.row()),
                 m_header->sectionSize(index.column()) - kGrid, m_rowHeight - kGrid);
}

void RowsView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    // Values are in rows, and the bar itself limits them to its range: centring row 2 with 10 rows
    // in view asks for 2 - 5 = -3 and gets 0. To put row 30 at the bottom, 30 - 10 + 1 = 21 makes
    // rows 21 to 30 the ones in view.
    const int row = index.row(), inView = rowsInView();
    QScrollBar &down = *verticalScrollBar();
    switch (hint) {
    case PositionAtTop:
        down.setValue(row);
        break;
    case PositionAtBottom:
        down.setValue(row - inView + 1);
        break;
    case PositionAtCenter:
        down.setValue(row - inView / 2);
        break;
    case EnsureVisible:
        // Tested in pixels, because at the end of the bar the top row can be partly cut off and
        // still needs scrolling to.
        if (rowY(row) < 0)
            down.setValue(row);
        else if (rowY(row) + m_rowHeight > viewport()->height())
            down.setValue(row - inView + 1);
        break;
    }
    const int left = m_header->sectionPosition(index.column());
    const int right = left + m_header->sectionSize(index.column());
    QScrollBar &across = *horizontalScrollBar();
    if (left < across.value())
        across.setValue(left);
    else if (right > across.value() + viewport()->width())
        across.setValue(std::min(left, right - viewport()->width()));
}

QModelIndex RowsView::indexAt(const QPoint &point) const
{
    const int row = rowAt(point.y());
    const int column = m_header->logicalIndexAt(point.x());
    if (row < 0 || column < 0)
        return {};
    // Without a model rows() is 0 and rowAt() gives -1, so model() is not null here.
    return model()->index(row, column, rootIndex());
}

int RowsView::sizeHintForColumn(int column) const
{
    if (!model() || column < 0 || column >= m_header->count())
        return -1;
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int hint = 0;
    // The hint therefore depends on where the table is scrolled to. The pixel added at the end is
    // the one visualRect() takes off for the grid.
    for (int row = firstRowInView(), last = lastRowInView(); row <= last; ++row) {
        const QModelIndex index = model()->index(row, column, rootIndex());
        hint = std::max(hint, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return hint + kGrid;
}

// Columns are stepped through in the order shown, which differs from the model's once sections are
// moved; the result is turned back into a logical column at the end.
QModelIndex RowsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int count = rows(), columns = m_header->count();
    if (!model() || count == 0 || columns == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, m_header->logicalIndex(0), rootIndex());
    int row = current.row();
    int visual = m_header->visualIndex(current.column());
    const bool control = modifiers & Qt::ControlModifier;
    switch (action) {
    case MoveUp:
        --row;
        break;
    case MoveDown:
        ++row;
        break;
    case MovePageUp:
        row -= rowsInView();
        break;
    case MovePageDown:
        row += rowsInView();
        break;
    case MoveHome:
        if (control)
            row = 0;
        visual = 0;
        break;
    case MoveEnd:
        if (control)
            row = count - 1;
        visual = columns - 1;
        break;
    case MoveLeft:
        --visual;
        break;
    case MoveRight:
        ++visual;
        break;
    // Tab and Backtab go on to the next row's cells, and round from the last.
    case MoveNext:
        // With 100 rows and 4 columns, Tab on the last cell (row 99, place 3) goes to row 0, place
        // 0; Backtab does the reverse.
        if (++visual == columns) {
            visual = 0;
            row = row + 1 == count ? 0 : row + 1;
        }
        break;
    case MovePrevious:
        if (--visual < 0) {
            visual = columns - 1;
            row = row == 0 ? count - 1 : row - 1;
        }
        break;
    }
    // Lets the steps above overshoot: a page of 10 down from row 97 gives 107, which becomes 99.
    row = std::clamp(row, 0, count - 1);
    visual = std::clamp(visual, 0, columns - 1);
    return model()->index(row, m_header->logicalIndex(visual), rootIndex());
}

int RowsView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int RowsView::verticalOffset() const { return int(std::min<qint64>(offset(), 1 << 30)); }

bool RowsView::isIndexHidden(const QModelIndex &index) const { return m_header->isSectionHidden(index.column()); }

// The rectangle is in viewport coordinates and may reach past the cells. Rows are then held to the
// first or last one, and an edge that meets no section takes the first shown column on the left or
// the last on the right.
void RowsView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags)
{
    const int count = rows(), columns = m_header->count();
    if (!model() || !selectionModel() || count == 0 || columns == 0)
        return;
    const QRect area = rect.normalized();
    const auto rowOf = [&](int y) { return int(std::clamp<qint64>((offset() + y) / m_rowHeight, 0, count - 1)); };
    const auto columnOf = [&](int x, int none) {
        const int visual = m_header->visualIndexAt(x);
        return m_header->logicalIndex(visual < 0 ? none : visual);
    };
    const int left = columnOf(area.left(), 0), right = columnOf(area.right(), columns - 1);
    // A selection range runs from the lower to the higher logical column, while moved sections can
    // put column 3 left of column 1; hence min and max.
    selectionModel()->select(QItemSelection(model()->index(rowOf(area.top()), std::min(left, right), rootIndex()),
                                            model()->index(rowOf(area.bottom()), std::max(left, right), rootIndex())),
                             flags);
}

QRegion RowsView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const int first = firstRowInView(), last = lastRowInView();
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid() || range.parent() != rootIndex())
            continue;
        // Cut to the rows in view, so that a million selected rows still make one rectangle about
        // as high as the viewport.
        const int top = std::max(range.top(), first), bottom = std::min(range.bottom(), last);
        if (top > bottom)
            continue;
        int left = viewport()->width(), right = 0;
        // Every column is looked at because moved sections may put the outermost edges anywhere in
        // the range.
        for (int column = range.left(); column <= range.right(); ++column) {
            const int x = m_header->sectionViewportPosition(column);
            left = std::min(left, x);
            right = std::max(right, x + m_header->sectionSize(column));
        }
        if (left < right)
            region += QRect(left, rowY(top), right - left, (bottom - top + 1) * m_rowHeight);
    }
    return region;
}

void RowsView::updateGeometries()
{
    const int headerHeight = m_header->isHidden()
                                 ? 0
                                 : std::clamp(m_header->sizeHint().height(), m_header->minimumHeight(),
                                              m_header->maximumHeight());
    // New margins resize the viewport, which leads back into this function; setting them just when
    // they differ ends that.
    if (viewportMargins().top() != headerHeight)
        setViewportMargins(0, headerHeight, 0, 0);
    // Read after the margins are set, so the header lands in the strip left free above the
    // viewport.
    const QRect place = viewport()->geometry();
    m_header->setGeometry(place.left(), place.top() - headerHeight, place.width(), headerHeight);

    QScrollBar &down = *verticalScrollBar();
    const int inView = rowsInView();
    down.setSingleStep(1);
    down.setPageStep(inView);
    // The last value is the count less the rows that fit whole, 100 - 5 = 95, and offset() treats
    // it as the end of the table.
    down.setRange(0, std::max(0, rows() - inView));
    QScrollBar &across = *horizontalScrollBar();
    const int width = viewport()->width();
    across.setSingleStep(std::max(1, width / 20));
    across.setPageStep(width);
    across.setRange(0, std::max(0, m_header->length() - width));
    // The new range may have pulled the bar's value back, and the header has to follow it.
    m_header->setOffset(across.value());
    // Last, because the base places the view's child widgets by visualRect(), which needs the
    // header and ranges settled.
    QAbstractItemView::updateGeometries();
}

void RowsView::paintEvent(QPaintEvent *)
{
    if (!model())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Kept aside and put back for each cell, so that the selected and focus flags of one do not
    // carry over to the next.
    const QStyle::State state = option.state;
    QPainter painter(viewport());
    const int first = firstRowInView(), last = lastRowInView();
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() && current.isValid();
    const QPalette::ColorGroup group = !isEnabled()               ? QPalette::Disabled
                                       : viewport()->isActiveWindow() ? QPalette::Normal
                                                                  : QPalette::Inactive;
    option.palette.setCurrentColorGroup(group);
    for (int row = first; row <= last; ++row) {
        const int y = rowY(row);
        for (int visual = 0; visual < m_header->count(); ++visual) {
            const int column = m_header->logicalIndex(visual);
            if (m_header->isSectionHidden(column))
                continue;
            const int x = m_header->sectionViewportPosition(column), width = m_header->sectionSize(column);
            if (x + width <= 0 || x >= viewport()->width())
                continue;
            const QModelIndex index = model()->index(row, column, rootIndex());
            option.rect = QRect(x, y, width - kGrid, m_rowHeight - kGrid);
            option.state = state;
            if (selectionModel() && selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            if (focused && index == current)
                option.state |= QStyle::State_HasFocus;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
    // With no rows, last is -1 and there is nothing to rule lines under.
    if (last < first)
        return;
    // The grid: a line under each row and right of each column.
    const QColor grid = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    painter.setPen(grid);
    const int right = m_header->length() - horizontalOffset() - 1;
    const int bottom = rowY(last) + m_rowHeight - 1;
    for (int row = first; row <= last; ++row) {
        // The pixel the cells leave free: a row at 40 with height 20 has its cells on 40 to 58 and
        // its line on 59.
        const int y = rowY(row) + m_rowHeight - 1;
        painter.drawLine(0, y, right, y);
    }
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int column = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(column))
            continue;
        const int x = m_header->sectionViewportPosition(column) + m_header->sectionSize(column) - 1;
        painter.drawLine(x, 0, x, bottom);
    }
}

// The vertical distance is counted in rows, and the step to the bar's end may be less than a whole
// one, so nothing is shifted by it: a full repaint takes its places from offset().
void RowsView::scrollContentsBy(int dx, int)
{
    if (dx != 0)
        m_header->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void RowsView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

// The model may now have any number of rows, so the ranges are set again; the base's setModel()
// comes through here too.
void RowsView::reset()
{
    QAbstractItemView::reset();
    updateGeometries();
    viewport()->update();
}

}  // namespace fiscal
