// The walkthrough window in Qt, built from the window's design data. The
// handlers, the steps behind them and the view they see are the
// toolkit-free core's.
#pragma once

#include <QWidget>

#include "driverq7.h"
#include "driverthread.h"
#include "handlers.h"
#include "qtwindow.h"
#include "unit1view.h"

class TForm1 : public QWidget, public TForm1Handlers {
    Q_OBJECT

public:
    TForm1(DriverQ7 &driver, fiscal::DriverThread &driverThread, QWidget *parent = nullptr);

private:
    fiscal::QtWindow m_window;
    TForm1View m_view;
};
