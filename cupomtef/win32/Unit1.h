// The walkthrough window in plain Win32: built from the window's design,
// its buttons running the handlers. The handlers, the steps behind them and
// the view they see are the toolkit-free core's.
#pragma once

#include <windows.h>

#include "drivercalls.h"
#include "form.h"
#include "handlers.h"
#include "unit1view.h"

// The form and its view come before the handlers, which are handed the view.
class TForm1 : private fiscal::win32::ViewedForm<TForm1Handlers, TForm1View>,
               public TForm1Handlers {
public:
    // The driver's calls take `route`, which the window's steps carry.
    TForm1(DriverQ7 &driver, fiscal::DriverRoute &route);

    // Creates the window from its design, hidden; show() opens it.
    void create(HINSTANCE instance, HICON bigIcon, HICON smallIcon);
    void show(int showCommand) { m_form.show(showCommand); }
    HWND handle() const { return m_form.handle(); }
};
