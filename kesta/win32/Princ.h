// The test panel in plain Win32: built from the panel's design, its buttons
// running the handlers; every box is captioned with the application title.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "form.h"
#include "handlers.h"

// The view comes first: it exists before the handlers are handed it.
class TForm1 : private kesta::ActionsView, public TForm1Handlers {
public:
    explicit TForm1(kesta::DriverMarv3 &driver);

    // Creates the window from its design, owned by `owner` (the
    // application's window in the task bar), hidden; show() opens it.
    void create(HINSTANCE instance, HICON bigIcon, HICON smallIcon, HWND owner);
    void show(int showCommand) { m_form.show(showCommand); }
    HWND handle() const { return m_form.handle(); }

private:
    void FormCreate();

    void showMessage(const std::string &text) override;
    void showRegister(std::string_view text) override;
    void showFault(std::string_view text) override;

    fiscal::win32::Form<TForm1Handlers> m_form;
};
