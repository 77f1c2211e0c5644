#include "focusmemory.h"

namespace fiscal::win32 {

void FocusMemory::start(HWND first)
{
    m_last = first;
    SetFocus(m_last);
}

void FocusMemory::remember()
{
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(m_frame, focus))
        m_last = focus;
}

void FocusMemory::restore()
{
    // A box of no owner hands activation to no one when it closes.
    const HWND focus = GetFocus();
    if (m_last == nullptr || (focus != nullptr && IsChild(m_frame, focus)))
        return;
    if (GetActiveWindow() != m_frame)
        SetActiveWindow(m_frame);
    SetFocus(m_last);
}

void FocusMemory::onActivate(WORD state)
{
    if (state == WA_INACTIVE)
        remember();
    else
        SetFocus(m_last);
}

void FocusMemory::onFocus()
{
    if (m_last != nullptr)
        SetFocus(m_last);
}

}  // namespace fiscal::win32
