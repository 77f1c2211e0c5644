// What a screen reader is told of a RowsView: a table of its model's rows
// and columns, each cell made only when asked for, as Qt tells it of a
// QTableView.
#pragma once

namespace fiscal {

// Once in the process, before any RowsView is asked for.
void tellRowsViewsToScreenReaders();

}  // namespace fiscal
