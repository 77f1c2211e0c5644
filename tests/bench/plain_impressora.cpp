// The virtual printer window's yardstick for start-up: a plain Qt main
// window with the same menu, panes and widgets in their designed places,
// made straight with Qt, without the window's core, its change watch or
// its models (empty tables with the designed columns).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdlib>
#include <span>

#include "viewerdesign.h"

namespace {

namespace look = viewer::look;

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

template <class W>
W *placed(W *widget, QWidget &parent, const look::Place &place)
{
    widget->setParent(&parent);
    widget->setGeometry(place.rect.x, place.rect.y, place.rect.width, place.rect.height);
    return widget;
}

template <class Columns>
QTableView *table(QWidget &parent, const look::Place &place, Columns columns)
{
    auto *model = new QStandardItemModel(0, int(columns.size()), &parent);
    for (std::size_t i = 0; i < columns.size(); ++i)
        model->setHeaderData(int(i), Qt::Horizontal, text(columns[i].title));
    auto *view = placed(new QTableView, parent, place);
    view->setModel(model);
    return view;
}

void fill(QGroupBox &box, look::PaneId id)
{
    switch (id) {
    case look::PaneId::Paper: {
        auto *paper = placed(new QScrollArea, box, look::paper.view);
        paper->setBackgroundRole(QPalette::Base);
        // The roll's monospace face, measured as a strip's width needs.
        QFont font;
        font.setFamilies({text(look::paper.font.face), QStringLiteral("Liberation Mono")});
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
        font.setPixelSize(std::abs(look::paper.font.height));
        paper->setFont(font);
        paper->setMinimumWidth(look::paper.columns * QFontMetrics(font).horizontalAdvance(QLatin1Char('M')));
        placed(new QLabel(text(look::paper.empty)), box, look::paper.status);
        break;
    }
    case look::PaneId::Memory:
        table(box, look::memory.table, look::memory.columns);
        placed(new QLabel, box, look::memory.problem);
        break;
    case look::PaneId::Calls: {
        const look::Calls &calls = look::calls;
        placed(new QLabel(text(calls.functionText)), box, calls.functionLabel);
        placed(new QComboBox, box, calls.functionFilter)->addItem(text(calls.everyFunction));
        placed(new QCheckBox(text(calls.failuresOnlyText)), box, calls.failuresOnly);
        table(box, calls.table, calls.columns);
        placed(new QLabel(text(calls.summaryText)), box, calls.summaryLabel);
        table(box, calls.summaryTable, calls.summary);
        break;
    }
    case look::PaneId::Conditions:
        for (const look::Switch &s : look::conditions.switches)
            placed(new QCheckBox(text(s.text)), box, s.place);
        placed(new QLabel(text(look::conditions.slowText)), box, look::conditions.slowLabel);
        placed(new QSpinBox, box, look::conditions.slowField)->setRange(0, look::conditions.slowMaximum);
        placed(new QLabel, box, look::conditions.note);
        break;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(IMAGES_DIR "/impressora-virtual.xpm")));
    QMainWindow window;
    window.setObjectName(QStringLiteral("PrinterWindow"));
    window.setWindowTitle(QString::fromStdString(look::caption("printer")));
    for (const look::Menu &menu : look::menus) {
        QMenu *items = window.menuBar()->addMenu(text(menu.title));
        for (const look::MenuItem &item : menu.items)
            items->addAction(text(item.text));
    }
    auto *content = new QWidget;
    content->setMinimumSize(look::window.client.width, look::window.client.height);
    for (const look::Pane &pane : look::panes)
        fill(*placed(new QGroupBox(text(pane.title)), *content, pane.place), pane.id);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    window.setCentralWidget(scroll);
    window.resize(look::window.client.width, look::window.client.height + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
