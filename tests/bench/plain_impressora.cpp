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

#include "impressoradesign.h"

namespace {


QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// The parent is set before the geometry, so x and y count from the parent's corner and the parent
// owns the widget from then on. Callers can therefore pass a bare `new`. The same pointer comes
// back, with its own type, so a call can be chained on it.
template <class W>
W *placed(W *widget, QWidget &parent, const impressora::design::Place &place)
{
    widget->setParent(&parent);
    widget->setGeometry(place.rect.x, place.rect.y, place.rect.width, place.rect.height);
    return widget;
}

// Takes any sequence that has size() and elements with a `title`. The model's parent is the pane,
// because a view does not take ownership of the model it is given.
template <class Columns>
QTableView *table(QWidget &parent, const impressora::design::Place &place, Columns columns)
{
    // No rows, but the columns must exist already: setHeaderData refuses a section outside the
    // model's column count.
    auto *model = new QStandardItemModel(0, int(columns.size()), &parent);
    for (std::size_t i = 0; i < columns.size(); ++i)
        model->setHeaderData(int(i), Qt::Horizontal, text(columns[i].title));
    auto *view = placed(new QTableView, parent, place);
    view->setModel(model);
    return view;
}

// Adds a pane's widgets as children of its box, so their designed places are relative to the box
// and not to the window.
void fill(QGroupBox &box, impressora::design::PaneId id)
{
    switch (id) {
    case impressora::design::PaneId::Paper: {
        auto *paper = placed(new QScrollArea, box, impressora::design::paper.view);
        paper->setBackgroundRole(QPalette::Base);
        // The roll's monospace face, measured as a strip's width needs.
        QFont font;
        font.setFamilies({text(impressora::design::paper.font.face), QStringLiteral("Liberation Mono")});
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
        // A pixel size must be above zero, while the designed height may carry a sign: -12 and 12
        // both give 12 pixels.
        font.setPixelSize(std::abs(impressora::design::paper.font.height));
        paper->setFont(font);
        // One M stands for any character, which holds while the face has a fixed pitch: 40 columns
        // of 7 pixels would ask for 280.
        paper->setMinimumWidth(impressora::design::paper.columns * QFontMetrics(font).horizontalAdvance(QLatin1Char('M')));
        placed(new QLabel(text(impressora::design::paper.empty)), box, impressora::design::paper.status);
        break;
    }
    case impressora::design::PaneId::Memory:
        table(box, impressora::design::memory.table, impressora::design::memory.columns);
        placed(new QLabel, box, impressora::design::memory.problem);
        break;
    case impressora::design::PaneId::Calls: {
        const impressora::design::Calls &calls = impressora::design::calls;
        placed(new QLabel(text(calls.functionText)), box, calls.functionLabel);
        // placed() hands the combo box back, so its single entry can be added in the same
        // statement.
        placed(new QComboBox, box, calls.functionFilter)->addItem(text(calls.everyFunction));
        placed(new QCheckBox(text(calls.failuresOnlyText)), box, calls.failuresOnly);
        table(box, calls.table, calls.columns);
        placed(new QLabel(text(calls.summaryText)), box, calls.summaryLabel);
        table(box, calls.summaryTable, calls.summary);
        break;
    }
    case impressora::design::PaneId::Conditions:
        for (const impressora::design::Switch &s : impressora::design::conditions.switches)
            placed(new QCheckBox(text(s.text)), box, s.place);
        placed(new QLabel(text(impressora::design::conditions.slowText)), box, impressora::design::conditions.slowLabel);
        // Without a range of its own a spin box stops at 99.
        placed(new QSpinBox, box, impressora::design::conditions.slowField)->setRange(0, impressora::design::conditions.slowMaximum);
        placed(new QLabel, box, impressora::design::conditions.note);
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
    window.setObjectName(QStringLiteral("MainWindow"));
    window.setWindowTitle(QString::fromStdString(impressora::design::caption("printer")));
    for (const impressora::design::Menu &menu : impressora::design::menus) {
        // The actions get a caption and no handler, so choosing one does nothing here.
        QMenu *items = window.menuBar()->addMenu(text(menu.title));
        for (const impressora::design::MenuItem &item : menu.items)
            items->addAction(text(item.text));
    }
    // Made without a parent: the scroll area takes it over in setWidget, and the window takes the
    // scroll area in setCentralWidget. The window, declared after the application, is destroyed
    // before it, as Qt needs.
    auto *content = new QWidget;
    content->setMinimumSize(impressora::design::window.client.width, impressora::design::window.client.height);
    for (const impressora::design::Pane &pane : impressora::design::panes)
        fill(*placed(new QGroupBox(text(pane.title)), *content, pane.place), pane.id);
    auto *scroll = new QScrollArea;
    // Lets the content grow with the window. Its minimum size still holds, so a smaller window
    // gets scroll bars instead of squeezed panes.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    window.setCentralWidget(scroll);
    // The designed client area leaves out the menu bar, so its height is added: 600 and a bar of
    // 22 make 622. The hint depends on the menus, so it is asked for after they are filled.
    window.resize(impressora::design::window.client.width, impressora::design::window.client.height + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
