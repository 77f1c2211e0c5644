// Keeps a table's columns as the design shares its width out: fitted to the
// text the table shows as it opens, as rows come and as it is resized.
#pragma once

#include <QObject>
#include <QTimer>

#include <utility>
#include <vector>

class QAbstractItemView;
class QHeaderView;

namespace impressora::qt {

class ColumnFitter final : public QObject {
public:
    // Each column's designed width and whether it fits, `header` the
    // table's columns; owned by `table`.
    ColumnFitter(QAbstractItemView &table, QHeaderView &header, std::vector<std::pair<int, bool>> columns);

    // Fits the columns now, as they will be after the next change anyway.
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void later();
    void forget();

    QAbstractItemView &m_table;
    QHeaderView &m_header;
    std::vector<std::pair<int, bool>> m_columns;
    // The widest text each column has shown since the model was reset: a
    // column does not shrink back when such a row scrolls out of view.
    std::vector<int> m_widest;
    QTimer m_pending;
};

// `table` a QTableView or a RowsView.
template <class Table, class Columns>
ColumnFitter &fitColumns(Table &table, const Columns &columns)
{
    std::vector<std::pair<int, bool>> designed;
    for (const auto &column : columns)
        designed.emplace_back(column.width, column.fits);
    return *new ColumnFitter(table, *table.horizontalHeader(), std::move(designed));
}

}  // namespace impressora::qt
