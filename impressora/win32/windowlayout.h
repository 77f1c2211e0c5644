// Where the window's controls go: each pane's group box and every control
// at its designed place, moved or grown with what the client area gained
// over its designed size, scrolled when it is smaller; a journal open alone
// shows only the calls pane, in the whole window. And where the window
// opens, and how small it may be made.
#pragma once

#include <windows.h>

#include <optional>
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
    // `rows`: every control of `window`, the panes' boxes included, found
    // in `handles` once made.
    WindowLayout(HWND window, int dpi, std::vector<ControlRow> rows, const ControlHandles &handles);
    // Sets the scroll bars for the client area as it is now and works out
    // where every control goes, so that each can be made there (spot());
    // false when minimized.
    bool arrange(bool alone);
    // Where the control goes and whether it shows, as last worked out.
    struct Spot {
        RECT rect;
        bool shown;
    };
    Spot spot(int id) const;
    // Places and shows every control for the client area as it is now;
    // false when nothing is to be placed: minimized, or the client area,
    // its scrolling and `alone` as at the last placing (a scroll bar shown
    // or hidden while placing resizes the client area again: that is taken
    // in the same placing).
    bool place(bool alone);
    // A scroll bar's request (SB_HORZ or SB_VERT) carried out: true when
    // the controls are to be placed again.
    bool scroll(int bar, WORD request);

private:
    struct Area {
        RECT client;
        POINT scrolled;
        bool alone;
        bool operator==(const Area &other) const;
    };
    std::optional<Area> settle(bool alone);
    void spotsFor(const Area &area);
    HWND control(int id) const
    {
        const auto found = m_handles.find(id);
        return found != m_handles.end() ? found->second : nullptr;
    }

    HWND m_window;
    const ControlHandles &m_handles;
    int m_dpi;
    std::vector<ControlRow> m_rows;
    std::vector<Spot> m_spots;  // m_rows' places, once arranged
    std::optional<Area> m_placed;
    bool m_placing = false;
};

}  // namespace impressora::win32
