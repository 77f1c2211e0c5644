// What the window's panes share: UTF-8 design text as Qt's, a pane's own
// placing of its widgets, and the tables' look.
#pragma once

#include <QHeaderView>
#include <QString>
#include <QTableView>

#include <string>

#include "anchoring.h"
#include "impressoradesign.h"
#include "rowsview.h"

class QAbstractItemModel;
class QGroupBox;

namespace impressora::qt {

using fiscal::RowsView;

QString text(const char *utf8);
QString text(const std::string &utf8);

// Places widgets in the pane's group box, as designed for that pane.
Anchoring &paneAnchoring(QGroupBox &box, design::PaneId pane);

// A read-only table of whole rows, one line high each, over `model`.
QTableView *rowTable(QAbstractItemModel &model);
// The same for a table of any length: it keeps nothing per row.
RowsView *longRowTable(QAbstractItemModel &model);

}  // namespace impressora::qt
