// Where the window's controls go: each pane's group box and every control
// at its designed place, moved or grown with what the client area gained
// over its designed size, scrolled when it is smaller; a journal open alone
// shows only the calls pane, in the whole window. And where the window
// opens, and how small it may be made.
#pragma once

#include <windows.h>

#include <vector>

#include "panecontrols.h"

namespace impressora::win32 {

// Where the window opens, frame included: the design's default in the work
// area, unless whoever started it gave a place or size.
struct Opened {
    int x, y, width, height;
};
Opened openedAt();

// The panes' group boxes, beneath the controls: last in the keyboard's order.
std::vector<ControlRow> paneRows();

// The smallest the window may be made (WM_GETMINMAXINFO).
void limitSize(MINMAXINFO &info, int dpi);

class WindowLayout {
public:
    // `rows`: every control of `window`, the panes' boxes included.
    WindowLayout(HWND window, int dpi, std::vector<ControlRow> rows);

    // Places and shows every control for the client area as it is now;
    // false when minimized (nothing placed).
    bool place(bool alone);
    // A scroll bar's request (SB_HORZ or SB_VERT) carried out: true when
    // the controls are to be placed again.
    bool scroll(int bar, WORD request);

private:
    HWND control(int id) const { return ::GetDlgItem(m_window, id); }

    HWND m_window;
    int m_dpi;
    std::vector<ControlRow> m_rows;
};

}  // namespace impressora::win32
