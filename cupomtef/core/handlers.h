// The window's event handlers, one per button, free of any window toolkit.
// Both window layers derive their TForm1 from this, so each handler stays a
// method of the window as designed; the design data names them.
#pragma once

#include "driverq7.h"
#include "walkthrough.h"

class TForm1Handlers {
public:
    TForm1Handlers(DriverQ7 &driver, WalkthroughView &view);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();

protected:
    ~TForm1Handlers() = default;

private:
    Walkthrough m_steps;
};
