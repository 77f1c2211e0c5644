// The test panel in Qt, built from the panel's design data. The handlers,
// the actions behind them and the view they see are the toolkit-free core's.
#pragma once

#include <QWidget>

#include "driverthread.h"
#include "handlers.h"
#include "princview.h"
#include "qtwindow.h"

class TForm1 : public QWidget, public TForm1Handlers {
    Q_OBJECT

public:
    TForm1(kesta::DriverMarv3 &driver, fiscal::DriverThread &driverThread,
           QWidget *parent = nullptr);

private:
    fiscal::QtWindow m_window;
    kesta::PrincView m_view;
};
