// A read-only table of whole rows, each one line high, that keeps nothing
// per row: for tables of millions of rows, such as a year's calls. A
// QTableView keeps a section of its row header for every row, hidden or
// not (about 8 bytes a row); here a row's place is its number times the
// line's height. Scrolls a row at a time, as QTableView does.
#pragma once

#include <QAbstractItemView>

class QHeaderView;

namespace fiscal {

class RowsView final : public QAbstractItemView {
public:
    explicit RowsView(QWidget *parent = nullptr);
    ~RowsView() override;

    QHeaderView *horizontalHeader() const { return m_header; }
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);

    // As QTableView's: the row at `y` in the viewport (-1: none), a row
    // selected and made current.
    int rowAt(int y) const;
    void selectRow(int row);

    void setModel(QAbstractItemModel *model) override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    // Over the rows in view only, however many there are.
    int sizeHintForColumn(int column) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void reset() override;

private:
    int rows() const;
    // The height of the rows above the viewport: the scroll bar's rows, or
    // at its end the last row at the viewport's foot, as QTableView's.
    qint64 offset() const;
    int rowY(int row) const;
    int firstRowInView() const;
    int lastRowInView() const;  // below the first when none
    // Rows that fit whole in the viewport (at least one).
    int rowsInView() const;

    QHeaderView *m_header;
    int m_rowHeight;
    QMetaObject::Connection m_removed;
};

}  // namespace fiscal
