// The test panel in Qt, built from the panel's design data. The handlers
// and the actions behind them are the toolkit-free core's.
#pragma once

#include <QWidget>

#include <string>
#include <string_view>

#include "actions.h"
#include "designedwindow.h"
#include "handlers.h"

class TForm1 : public QWidget, private kesta::ActionsView, public TForm1Handlers {
    Q_OBJECT

public:
    explicit TForm1(kesta::DriverMarv3 &driver, QWidget *parent = nullptr);

private:
    void FormCreate();

    void showMessage(const std::string &text) override;
    void showRegister(std::string_view text) override;
    void showFault(std::string_view text) override;

    fiscal::DesignedControls m_controls;
};
