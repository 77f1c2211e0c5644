// The test panel in plain Win32: built from the panel's design, its buttons
// running the handlers; every box is captioned with the application title.
// The handlers, the actions behind them and the view they see are the
// toolkit-free core's.
#pragma once

#include <windows.h>

#include "drivercalls.h"
#include "form.h"
#include "handlers.h"
#include "princview.h"

// The form and its view come before the handlers, which are handed the view.
class TForm1 : private fiscal::win32::ViewedForm<TForm1Handlers, kesta::PrincView>,
               public TForm1Handlers {
public:
    // The driver's calls take `route`, which the window's steps carry.
    TForm1(kesta::DriverMarv3 &driver, fiscal::DriverRoute &route);

    // Creates the window from its design, owned by `owner` (the
    // application's window in the task bar), hidden; show() opens it.
    void create(HINSTANCE instance, HICON bigIcon, HICON smallIcon, HWND owner);
    void show(int showCommand) { m_form.show(showCommand); }
    HWND handle() const { return m_form.handle(); }
};
