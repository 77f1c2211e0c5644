// The test panel in plain Win32: built from the panel's design, its buttons
// running the handlers; every box is captioned with the application title.
// The handlers, the actions behind them and the view they see are the
// toolkit-free core's.
#pragma once

#include <windows.h>

#include "driverthread.h"
#include "form.h"
#include "handlers.h"
#include "princview.h"

class TForm1 : public TForm1Handlers {
public:
    TForm1(kesta::DriverMarv3 &driver, fiscal::DriverThread &driverThread);

    // Creates the window from its design, owned by `owner` (the
    // application's window in the task bar), hidden; show() opens it.
    void create(HINSTANCE instance, HICON bigIcon, HICON smallIcon, HWND owner);
    void show(int showCommand) { m_form.show(showCommand); }
    HWND handle() const { return m_form.handle(); }

private:
    fiscal::win32::Form<TForm1Handlers> m_form;
    kesta::PrincView m_view;
};
