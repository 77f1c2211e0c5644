// The panel's event handlers, one per button with an action, free of any
// window toolkit. Both window layers derive their TForm1 from this, so each
// handler stays a method of the window as designed; the design data names
// them. "Mem. Fiscal" (Button4) has none.
#pragma once

#include "actions.h"
#include "drivermarv3.h"

class TForm1Handlers {
public:
    TForm1Handlers(kesta::DriverMarv3 &driver, kesta::ActionsView &view);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void Button23Click();
    void Button24Click();

protected:
    ~TForm1Handlers() = default;

private:
    kesta::TestActions m_actions;
};
