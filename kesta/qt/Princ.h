// The test panel in Qt, built from the panel's design data. The handlers,
// the actions behind them and the view they see are the toolkit-free core's.
#pragma once

#include <QWidget>

#include "drivercalls.h"
#include "handlers.h"
#include "princview.h"
#include "qtwindow.h"

// The window and its view come before the handlers, which are handed the view.
class TForm1 : public QWidget,
               private fiscal::ViewedQtWindow<kesta::PrincView>,
               public TForm1Handlers {
    Q_OBJECT

public:
    // The driver's calls take `route`, which the window's steps carry.
    TForm1(kesta::DriverMarv3 &driver, fiscal::DriverRoute &route, QWidget *parent = nullptr);
};
