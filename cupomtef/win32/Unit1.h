// The walkthrough window in plain Win32: built from the window's design,
// its buttons running the handlers, its fields read as the steps ask.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "form.h"
#include "handlers.h"
#include "walkthrough.h"

// The view comes first: it exists before the handlers are handed it.
class TForm1 : public WalkthroughView, public TForm1Handlers {
public:
    explicit TForm1(DriverQ7 &driver);

    // Creates the window from its design, hidden; show() opens it.
    void create(HINSTANCE instance, HICON bigIcon, HICON smallIcon);
    void show(int showCommand) { m_form.show(showCommand); }
    HWND handle() const { return m_form.handle(); }

    std::optional<std::string> fieldText(std::string_view field) const override;
    void showMessage(std::string_view text) override;
    void showFault(std::string_view text) override;
    void switchIndicatorOn() override;
    void switchIndicatorOff() override;

private:
    fiscal::win32::Form<TForm1Handlers> m_form;
};
