/*
 * Carries out a step's requests on the built controls, looked up by name. Calls to busy and idle
 * are meant to pair: the first saves the focus and disables input, the second undoes both in
 * reverse.
 */
#include "controlswindow.h"

#include "boxes.h"
#include "cp1252.h"

namespace fiscal::win32 {
namespace {

// The cursor as it should be where the pointer is now, asked of the window under it.
void refreshCursor()
{
    POINT at{};
    if (!GetCursorPos(&at))
        return;
    // Windows otherwise asks for a cursor only when the mouse moves, so a resting pointer would
    // keep the old one.
    if (const HWND under = WindowFromPoint(at))
        SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

}  // namespace

std::optional<std::string> ControlsWindow::fieldText(std::string_view name) const
{
    return cp1252::fromField(m_controls.text(name));
}

void ControlsWindow::setVisible(std::string_view name, bool visible)
{
    ShowWindow(m_controls.at(name), visible ? SW_SHOW : SW_HIDE);
}

void ControlsWindow::select(std::string_view name, int item)
{
    SendMessageW(m_controls.at(name), CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

void ControlsWindow::showMessage(std::string_view text)
{
    // Without the qualifier the member would call itself.
    win32::showMessage(text);
}

void ControlsWindow::showFault(std::string_view text)
{
    win32::showFault(text);
}

void ControlsWindow::busy()
{
    // The focus is noted first, since a disabled control loses it.
    m_focus.remember();
    m_busy = true;
    enableInput(false);
    refreshCursor();
}

void ControlsWindow::idle()
{
    m_busy = false;
    // Controls are enabled before the focus returns, as a disabled one cannot take it.
    enableInput(true);
    m_focus.restore();
    refreshCursor();
}

void ControlsWindow::enableInput(bool enable)
{
    for (std::size_t row = 0; row < m_controls.size(); ++row) {
        if (m_controls.takesInput(row))
            EnableWindow(m_controls.handle(row), enable ? TRUE : FALSE);
    }
}

}  // namespace fiscal::win32
