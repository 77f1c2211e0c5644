// Which control of the window had the keyboard focus, so it gets it back
// when the window is activated again (after a box, say), as in a dialog.
#pragma once

#include <windows.h>

namespace fiscal::win32 {

class FocusMemory {
public:
    void attach(HWND frame) { m_frame = frame; }
    // The control that takes the focus when the window is first shown.
    void start(HWND first);
    bool started() const { return m_last != nullptr; }

    void remember();
    // Back to the remembered control unless one of ours has the focus.
    void restore();

    // Frame messages.
    void onActivate(WORD state);
    void onFocus();

private:
    HWND m_frame = nullptr;
    HWND m_last = nullptr;
};

}  // namespace fiscal::win32
