/*
 * Gives the panes their common text conversion, placing and table look. The tables are made
 * without a parent, so the caller must place them in one, and the model must outlive the view,
 * since setModel() takes no ownership.
 */
#include "panewidgets.h"

#include <QGroupBox>

namespace impressora::qt {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString text(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

Anchoring &paneAnchoring(QGroupBox &box, design::PaneId pane)
{
    // The base is the pane's size in the design, not the size the box happens to have now.
    const design::Rect &designed = design::pane(pane).place.rect;
    return *new Anchoring(box, {designed.width, designed.height});
}

namespace {

void showRows(QAbstractItemView &view, QAbstractItemModel &model)
{
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace

QTableView *rowTable(QAbstractItemModel &model)
{
    auto *view = new QTableView;
    showRows(*view, model);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    // Every row one line high: the view computes no row's height from its text.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A font 16 pixels high gives rows of 20.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

RowsView *longRowTable(QAbstractItemModel &model)
{
    auto *view = new RowsView;
    showRows(*view, model);
    // The same height as in rowTable(), so both kinds of table look alike.
    view->setRowHeight(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

}  // namespace impressora::qt
