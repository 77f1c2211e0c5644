// The application's own window, as the component library behind the
// original programs keeps one: never seen itself, it owns the main window
// and stands for the program in the task bar under the application title,
// so the title can differ from the main window's caption.
#pragma once

#include <windows.h>

#include <string>

namespace fiscal::win32 {

class ApplicationWindow {
public:
    ApplicationWindow(HINSTANCE instance, const std::wstring &title, HICON bigIcon,
                      HICON smallIcon);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow &) = delete;
    ApplicationWindow &operator=(const ApplicationWindow &) = delete;

    HWND handle() const { return m_hwnd; }
    // The main window it hands activation and closing on to.
    void setMainWindow(HWND main) { m_main = main; }

    // Its window procedure's handler.
    LRESULT message(HWND, UINT, WPARAM, LPARAM);

private:
    void onActivate(WORD state);
    void onClose();

    HWND m_hwnd = nullptr;
    HWND m_main = nullptr;
};

}  // namespace fiscal::win32
