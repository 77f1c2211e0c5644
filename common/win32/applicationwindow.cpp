#include "applicationwindow.h"

#include <stdexcept>

#include "windowprocedure.h"

namespace fiscal::win32 {
namespace {

constexpr wchar_t kClass[] = L"FiscalApplication";

}  // namespace

ApplicationWindow::ApplicationWindow(HINSTANCE instance, const std::wstring &title,
                                     HICON bigIcon, HICON smallIcon)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &windowProcedure<ApplicationWindow>;
    wc.hInstance = instance;
    wc.hIcon = bigIcon;
    wc.hIconSm = smallIcon;
    wc.lpszClassName = kClass;
    if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("application window class not registered");
    // Shown, so the task bar lists it, but of no size, so nothing is drawn.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    m_hwnd = CreateWindowExW(0, kClass, title.c_str(),
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, x,
                             y, 0, 0, nullptr, nullptr, instance, this);
    if (m_hwnd == nullptr)
        throw std::runtime_error("application window not created");
}

ApplicationWindow::~ApplicationWindow()
{
    if (IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
}

LRESULT ApplicationWindow::message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        onActivate(LOWORD(wParam));
        return 0;
    case WM_CLOSE:
        onClose();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void ApplicationWindow::onActivate(WORD state)
{
    // Picked in the task bar: the main window is the one to work in.
    if (state != WA_INACTIVE && m_main != nullptr && IsWindowEnabled(m_main))
        SetActiveWindow(m_main);
}

void ApplicationWindow::onClose()
{
    // "Close" from the task bar entry closes the program's window.
    if (m_main != nullptr)
        PostMessageW(m_main, WM_CLOSE, 0, 0);
}

}  // namespace fiscal::win32
