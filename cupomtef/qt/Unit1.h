// The walkthrough window in Qt, built from the window's design data. The
// handlers, the steps behind them and the view they see are the
// toolkit-free core's.
#pragma once

#include <QWidget>

#include "drivercalls.h"
#include "driverq7.h"
#include "handlers.h"
#include "qtwindow.h"
#include "unit1view.h"

// The window and its view come before the handlers, which are handed the view.
class TForm1 : public QWidget,
               private fiscal::ViewedQtWindow<TForm1View>,
               public TForm1Handlers {
    Q_OBJECT

public:
    // The driver's calls take `route`, which the window's steps carry.
    TForm1(DriverQ7 &driver, fiscal::DriverRoute &route, QWidget *parent = nullptr);
};
