/*
 * Gives Qt's accessibility layer a table interface for a RowsView. The factory at the end makes a
 * Table for a view; the Table makes a Cell the first time a position is asked for and keeps its id
 * in m_cells. A Cell stores just its position and reads text, place and state from the view at
 * each question, so nothing needs refreshing when data changes. When Qt reports a change of the
 * table's model, the Table drops its cells, and new ones are made on demand.
 */
#include "rowsaccessible.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "rowsview.h"

namespace fiscal {

namespace {

class Table;

class Cell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    Cell(RowsView &view, int row, int column) : m_view(&view), m_row(row), m_column(column) {}

    // Turns false once the view or its model is gone, or when the model has no index at this
    // position; the other answers build on the same index().
    bool isValid() const override { return index().isValid(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text text) const override
    {
        return text == QAccessible::Name || text == QAccessible::Value ? index().data().toString() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() counts from the viewport's corner, while a screen reader expects screen
        // coordinates.
        const QRect place = m_view->visualRect(index());
        return QRect(m_view->viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index();
        // A cell scrolled out of sight stays valid and can still be read; it is just flagged as
        // invisible.
        state.invisible = !m_view->viewport()->rect().intersects(m_view->visualRect(index()));
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this)
                                                        : nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // Built anew at each call, since a stored QModelIndex would not outlast a change of the model.
    QModelIndex index() const
    {
        return m_view && m_view->model() ? m_view->model()->index(m_row, m_column, m_view->rootIndex())
                                         : QModelIndex();
    }

    QPointer<RowsView> m_view;
    int m_row;
    int m_column;
};

class Table final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit Table(RowsView &view) : QAccessibleWidget(&view, QAccessible::Table) {}
    // Qt's registry holds the cells, not this object, so they have to be deleted by id here.
    ~Table() override { forget(); }

    // The cells, a row after another.
    int childCount() const override { return rowCount() * columnCount(); }
    // Children are numbered along the rows: with 4 columns, child 9 is row 9 / 4 = 2, column 9 % 4
    // = 1, and indexOfChild() leads back with 2 * 4 + 1. The test for no columns guards the
    // division; an index past the end is turned down by cellAt().
    QAccessibleInterface *child(int index) const override
    {
        const int columns = columnCount();
        return index < 0 || columns == 0 ? nullptr : cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QAccessibleTableCellInterface *cell =
            child ? const_cast<QAccessibleInterface *>(child)->tableCellInterface() : nullptr;
        // table() asks Qt for the view's registered interface, which is this object for its own
        // cells; a cell of another table gives -1.
        return cell && cell->table() == this ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // A point over the header maps to a negative y in the viewport, for which the view has no
        // index.
        const QModelIndex index = view().indexAt(view().viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view().currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // Checked before the map is touched, so m_cells gets no entry for a position outside the
        // model.
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        // One lookup both finds and reserves the place: the 0 stands in until the new cell's id
        // replaces it, and a position asked for again gets the same cell.
        const auto [place, made] = m_cells.try_emplace({row, column}, 0);
        // Registering hands the cell to Qt, which deletes it when its id is given back in
        // forget().
        if (made)
            place->second = QAccessible::registerAccessibleInterface(new Cell(view(), row, column));
        return QAccessible::accessibleInterface(place->second);
    }
    int selectedCellCount() const override { return int(selected(&QItemSelectionModel::selectedIndexes).size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &index : selected(&QItemSelectionModel::selectedIndexes))
            cells.push_back(cellAt(index.row(), index.column()));
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return model() ? model()->columnCount(view().rootIndex()) : 0; }
    int rowCount() const override { return model() ? model()->rowCount(view().rootIndex()) : 0; }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        // A lambda, because selectedColumns() has a default argument that a call through a member
        // pointer would not fill in. It lists the columns selected in full; selectedRows() below
        // does the same for rows.
        for (const QModelIndex &index : selected([](const QItemSelectionModel &m) { return m.selectedColumns(); }))
            columns.push_back(index.column());
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex &index : selected([](const QItemSelectionModel &m) { return m.selectedRows(); }))
            rows.push_back(index.row());
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        return view().selectionModel() && view().selectionModel()->isColumnSelected(column, view().rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        return view().selectionModel() && view().selectionModel()->isRowSelected(row, view().rootIndex());
    }
    bool selectRow(int row) override
    {
        // RowsView::selectRow() ignores a bad row silently, so the range is tested here to be able
        // to answer false.
        if (row < 0 || row >= rowCount())
            return false;
        view().selectRow(row);
        return true;
    }
    bool selectColumn(int) override { return false; }  // whole rows only
    bool unselectRow(int row) override
    {
        // A true answer also proves that there is a selection model, which is used below without
        // another test.
        if (!isRowSelected(row))
            return false;
        // The Rows flag widens the one index in column 0 to its whole row.
        view().selectionModel()->select(model()->index(row, 0, view().rootIndex()),
                                        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Rows came, went or all changed: the cells made are made again when asked.
    void modelChange(QAccessibleTableModelChangeEvent *) override { forget(); }

private:
    RowsView &view() const { return *static_cast<RowsView *>(widget()); }
    QAbstractItemModel *model() const { return view().model(); }
    // std::invoke takes a member pointer and a lambda alike. A view without a selection model
    // gives an empty list.
    template <class Ask>
    QModelIndexList selected(Ask ask) const
    {
        const QItemSelectionModel *chosen = view().selectionModel();
        return chosen ? std::invoke(ask, *chosen) : QModelIndexList();
    }
    // Cell pointers handed out before are dead after this. The map is emptied too, or cellAt()
    // would look up ids that Qt no longer knows.
    void forget()
    {
        for (const auto &[place, id] : m_cells)
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    // Mutable because the const cellAt() fills it. Keyed by row, then column, it grows with the
    // cells asked for and not with the model.
    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
};

// Qt offers a factory objects of other classes as well; null lets it try elsewhere. The type is
// tested with dynamic_cast because RowsView has no Q_OBJECT: its meta-object, and so the class
// name passed in, is that of QAbstractItemView.
QAccessibleInterface *rowsViewAccessible(const QString &, QObject *object)
{
    auto *view = dynamic_cast<RowsView *>(object);
    return view ? new Table(*view) : nullptr;
}

}  // namespace

void tellRowsViewsToScreenReaders()
{
    // The constructor of each RowsView calls this, so the flag lets the first call alone install
    // the factory.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(rowsViewAccessible); });
}

}  // namespace fiscal
