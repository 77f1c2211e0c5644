// The calls table's view over millions of rows: where each row is, what a
// click, a key and a scroll reach, and the columns measured on the rows in
// view, without a row kept per row.
#include <gtest/gtest.h>

#include <QAbstractTableModel>
#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "rowsview.h"

namespace {

using fiscal::RowsView;

// `rows` rows of three columns, each cell its row and column; one row may
// be given a long text.
class CountingModel final : public QAbstractTableModel {
public:
    // Only the count is stored and data() makes each text when asked, so millions of rows cost no
    // memory here.
    explicit CountingModel(int rows) : m_rows(rows) {}

    void append(int rows)
    {
        // The last row is inclusive: 1000 rows after 3,000,000 are 3,000,000 to 3,000,999. The
        // count changes between begin and end, as attached views rely on, and rows must be at
        // least 1.
        beginInsertRows({}, m_rows, m_rows + rows - 1);
        m_rows += rows;
        endInsertRows();
    }
    // Sends no dataChanged, so a view learns of the long text only when it next asks for the data.
    void setLong(int row) { m_long = row; }

    // A valid parent has no children: this is a flat table, not a tree.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // The long text fills all three columns of that row. The initial -1 matches no row.
        if (index.row() == m_long)
            return QString(200, 'W');
        return QString("%1,%2").arg(index.row()).arg(index.column());
    }

private:
    int m_rows;
    int m_long = -1;
};

constexpr int kRows = 3'000'000;

class RowsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The model and the size are set before the window is shown, and the wait lets the layout
        // settle, because the tests compute with the viewport's real height.
        view.setModel(&model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        view.resize(400, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // The viewport's height, not the view's, so that the header and a horizontal scroll bar do not
    // count as room for rows.
    int height() const { return view.viewport()->height(); }
    // Each row in view is where rowAt and indexAt find it, whole or cut by
    // the viewport's edges only.
    void expectRowsInPlace()
    {
        // Steps of half a row so that no row in view is skipped. A row height below 2 would make
        // the step 0 and the loop endless.
        for (int y = 0; y < height(); y += view.rowHeight() / 2) {
            const int row = view.rowAt(y);
            SCOPED_TRACE("y " + std::to_string(y) + ", row " + std::to_string(row));
            // A failed ASSERT leaves only this helper; the test that called it carries on.
            ASSERT_GE(row, 0) << "a row at every height while rows fill the view";
            const QRect place = view.visualRect(model.index(row, 1));
            EXPECT_LE(place.top(), y);
            EXPECT_GE(place.top() + view.rowHeight(), y) << "the row found is the one drawn there";
            EXPECT_EQ(view.indexAt(QPoint(place.center().x(), y)), model.index(row, 1));
        }
    }
    bool wholeInView(int row) const
    {
        const QRect place = view.visualRect(model.index(row, 0));
        // The sum is the first pixel below the row, so it may equal the height. With rows of 20 in
        // a viewport of 260, a top of 240 is whole and 241 is cut.
        return place.top() >= 0 && place.top() + view.rowHeight() <= height();
    }

    // Declared before the view, so the view is destroyed first and never outlives its model.
    CountingModel model{kRows};
    RowsView view;
};

TEST_F(RowsViewTest, RowsAreWhereTheScrollBarPutsThemAndTheLastStandsAtTheFoot)
{
    QScrollBar &bar = *view.verticalScrollBar();
    // Whole rows only, by integer division: 270 pixels with rows of 20 give 13, and so a maximum
    // of 2,999,987.
    const int inView = height() / view.rowHeight();
    EXPECT_EQ(bar.maximum(), kRows - inView) << "a step a row, a page the rows in view";
    EXPECT_EQ(view.rowAt(0), 0);
    expectRowsInPlace();
    // The bar counts rows, not pixels, so its value is the row at the top.
    bar.setValue(kRows / 2);
    EXPECT_EQ(view.rowAt(0), kRows / 2);
    expectRowsInPlace();
    view.scrollToBottom();
    // If the height is not a whole number of rows, the cut row is now at the top: at 270 pixels
    // with rows of 20, the last row takes 250 to 269 and the top one loses 10.
    EXPECT_EQ(view.rowAt(height() - 1), kRows - 1) << "the last row at the viewport's foot";
    EXPECT_TRUE(wholeInView(kRows - 1));
    EXPECT_EQ(view.rowAt(height() + view.rowHeight()), -1) << "nothing below the last row";
    expectRowsInPlace();

    model.append(1000);
    // Read straight after the insert, with no event loop turn between, so the range must follow
    // the model's signal at once.
    EXPECT_EQ(bar.maximum(), kRows + 1000 - inView) << "rows that come lengthen the scroll";
    view.scrollToBottom();
    EXPECT_TRUE(wholeInView(kRows + 1000 - 1)) << "the newest row followed";
}

TEST_F(RowsViewTest, ScrollingToARowShowsItWhole)
{
    const struct {
        int row;
        QAbstractItemView::ScrollHint hint;
    } cases[] = {{kRows - 5, QAbstractItemView::EnsureVisible},
                 {12345, QAbstractItemView::EnsureVisible},
                 {12345 + 3, QAbstractItemView::EnsureVisible},
                 {7, QAbstractItemView::PositionAtTop},
                 {kRows / 3, QAbstractItemView::PositionAtBottom},
                 {kRows / 4, QAbstractItemView::PositionAtCenter},
                 {0, QAbstractItemView::EnsureVisible}};
    // The cases share one view and each starts where the one before left it. Row 12348 must
    // directly follow 12345, which brought it into view; in another order the check that nothing
    // scrolls would fail.
    for (const auto &scroll : cases) {
        SCOPED_TRACE("row " + std::to_string(scroll.row) + ", hint " + std::to_string(scroll.hint));
        const int topBefore = view.rowAt(0);
        view.scrollTo(model.index(scroll.row, 0), scroll.hint);
        EXPECT_TRUE(wholeInView(scroll.row));
        if (scroll.row == 12345 + 3) {
            EXPECT_EQ(view.rowAt(0), topBefore) << "a row already in view does not scroll";
        }
        if (scroll.hint == QAbstractItemView::PositionAtTop) {
            EXPECT_EQ(view.rowAt(0), scroll.row);
        }
        if (scroll.hint == QAbstractItemView::PositionAtBottom) {
            const int wholeRows = height() / view.rowHeight();
            // This is the last pixel of the last whole row counted from the top: 13 rows of 20
            // give 259. Any room left over stays below the row.
            EXPECT_EQ(view.rowAt(wholeRows * view.rowHeight() - 1), scroll.row) << "the last whole row";
        }
    }
}

TEST_F(RowsViewTest, AClickAndTheKeysSelectWholeRows)
{
    view.verticalScrollBar()->setValue(1000);
    const QRect third = view.visualRect(model.index(1002, 1));
    // Sent to the viewport, because visualRect gives viewport coordinates.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(view.currentIndex().row(), 1002) << "the row clicked";
    const QModelIndexList selected = view.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 1002);
    // One row of three columns gives three indexes, so this also rules out a second selected row.
    EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 3) << "the whole row";

    const int inView = height() / view.rowHeight();
    // As QTableView's keys: Tab and Backtab through the cells, round the ends.
    const struct {
        // The presses form one walk: each starts from the cell the one before reached, beginning
        // at the clicked 1002,1. A press added or removed in the middle changes what the later
        // ones must expect.
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The cell that must be current after the press. At an edge it stays put, as with Down on
        // the last row, while Tab from the last cell wraps to 0,0.
        int row;
        int column;
    } keys[] = {{Qt::Key_Down, {}, 1003, 1},
                {Qt::Key_Up, {}, 1002, 1},
                {Qt::Key_PageDown, {}, 1002 + inView, 1},
                {Qt::Key_PageUp, {}, 1002, 1},
                {Qt::Key_Right, {}, 1002, 2},
                {Qt::Key_Right, {}, 1002, 2},
                {Qt::Key_Tab, {}, 1003, 0},
                {Qt::Key_Backtab, {}, 1002, 2},
                {Qt::Key_Home, {}, 1002, 0},
                {Qt::Key_Left, {}, 1002, 0},
                {Qt::Key_End, {}, 1002, 2},
                {Qt::Key_End, Qt::ControlModifier, kRows - 1, 2},
                {Qt::Key_Down, {}, kRows - 1, 2},
                {Qt::Key_Tab, {}, 0, 0},
                {Qt::Key_Backtab, {}, kRows - 1, 2},
                {Qt::Key_Home, Qt::ControlModifier, 0, 0},
                {Qt::Key_Up, {}, 0, 0}};
    for (const auto &press : keys) {
        SCOPED_TRACE("key " + std::to_string(press.key) + " to row " + std::to_string(press.row));
        QTest::keyClick(&view, press.key, press.modifiers);
        EXPECT_EQ(view.currentIndex().row(), press.row);
        EXPECT_EQ(view.currentIndex().column(), press.column);
        // ASSERT, since front() on an empty list below would be undefined.
        ASSERT_EQ(view.selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(view.selectionModel()->selectedRows().front().row(), press.row) << "the row moved to, alone";
        EXPECT_TRUE(wholeInView(press.row)) << "and shown";
    }
    // selectRow must move the current cell too, not the selection alone.
    view.selectRow(77);
    EXPECT_EQ(view.currentIndex().row(), 77);
    EXPECT_EQ(view.selectionModel()->selectedRows().front().row(), 77);
}

TEST_F(RowsViewTest, AColumnsWidthIsMeasuredOnTheRowsInView)
{
    // The view still stands at row 0, so the long row is far out of sight.
    model.setLong(kRows / 2);
    const int inView = view.sizeHintForColumn(0);
    EXPECT_LT(inView, view.fontMetrics().horizontalAdvance(QString(200, 'W')))
        << "a long row out of view is not measured";
    view.scrollTo(model.index(kRows / 2, 0));
    // Greater than the bare text, because the hint also leaves room for the cell's margins.
    EXPECT_GT(view.sizeHintForColumn(0), view.fontMetrics().horizontalAdvance(QString(200, 'W')))
        << "in view it is";
    EXPECT_EQ(view.sizeHintForColumn(3), -1) << "no such column";
}

// A screen reader finds a table of every row, as of a QTableView: each
// cell's text, the current cell, the rows selected.
TEST_F(RowsViewTest, AScreenReaderIsToldOfATableOfEveryRow)
{
    // Qt's accessibility cache owns the interfaces, so nothing is deleted here.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface *cells = table->tableInterface();
    ASSERT_NE(cells, nullptr) << "told as a table";
    EXPECT_EQ(cells->rowCount(), kRows);
    EXPECT_EQ(cells->columnCount(), 3);
    for (const auto &[row, column] : {std::pair{0, 0}, std::pair{kRows - 1, 2}, std::pair{kRows / 2, 1}}) {
        SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(column));
        QAccessibleInterface *cell = cells->cellAt(row, column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), model.index(row, column).data().toString());
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
        // Children are numbered row by row with no header cells among them: the last cell is
        // 2,999,999 * 3 + 2 = 8,999,999.
        EXPECT_EQ(table->indexOfChild(cell), row * 3 + column);
        EXPECT_EQ(table->child(row * 3 + column), cell) << "the same cell each time asked";
    }
    EXPECT_EQ(cells->cellAt(kRows, 0), nullptr) << "no cell past the last row";

    view.scrollToBottom();
    const QRect last = view.visualRect(model.index(kRows - 1, 1));
    // childAt takes screen coordinates, so the cell's centre is mapped from the viewport first.
    EXPECT_EQ(table->childAt(view.viewport()->mapToGlobal(last.center()).x(),
                             view.viewport()->mapToGlobal(last.center()).y()),
              cells->cellAt(kRows - 1, 1))
        << "the cell under a point";
    // A selection made through the accessible interface must reach the view itself: its current
    // row, its selection and the focused cell, which is the row's first.
    EXPECT_TRUE(cells->selectRow(kRows - 2));
    EXPECT_EQ(view.currentIndex().row(), kRows - 2);
    EXPECT_EQ(cells->selectedRows(), QList<int>{kRows - 2});
    EXPECT_TRUE(cells->cellAt(kRows - 2, 2)->tableCellInterface()->isSelected());
    EXPECT_EQ(table->focusChild(), cells->cellAt(kRows - 2, 0));

    // The interface fetched before the rows came is asked again, so it must follow the model and
    // not keep the old count.
    model.append(10);
    EXPECT_EQ(cells->rowCount(), kRows + 10) << "rows that come are told";
    // The ten new rows are kRows to kRows + 9, so this is the last of them.
    QAccessibleInterface *newest = cells->cellAt(kRows + 9, 0);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->text(QAccessible::Name), model.index(kRows + 9, 0).data().toString());
}

}  // namespace
