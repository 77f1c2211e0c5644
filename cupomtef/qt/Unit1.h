// The walkthrough window in Qt, built from the window's design data. The
// handlers and the steps behind them are the toolkit-free core's.
#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

#include "designedwindow.h"
#include "driverq7.h"
#include "handlers.h"
#include "walkthrough.h"

class TForm1 : public QWidget, public WalkthroughView, public TForm1Handlers {
    Q_OBJECT

public:
    explicit TForm1(DriverQ7 &driver, QWidget *parent = nullptr);

    std::optional<std::string> fieldText(std::string_view field) const override;
    void showMessage(std::string_view text) override;
    void showFault(std::string_view text) override;
    void switchIndicatorOn() override;
    void switchIndicatorOff() override;

private:
    fiscal::DesignedControls m_controls;
};
