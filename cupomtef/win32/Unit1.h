// The walkthrough window in plain Win32: built from the window's design,
// its buttons running the handlers. The handlers, the steps behind them and
// the view they see are the toolkit-free core's.
#pragma once

#include <windows.h>

#include "driverthread.h"
#include "form.h"
#include "handlers.h"
#include "unit1view.h"

class TForm1 : public TForm1Handlers {
public:
    TForm1(DriverQ7 &driver, fiscal::DriverThread &driverThread);

    // Creates the window from its design, hidden; show() opens it.
    void create(HINSTANCE instance, HICON bigIcon, HICON smallIcon);
    void show(int showCommand) { m_form.show(showCommand); }
    HWND handle() const { return m_form.handle(); }

private:
    fiscal::win32::Form<TForm1Handlers> m_form;
    TForm1View m_view;
};
