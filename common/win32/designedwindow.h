// A top-level Win32 window built from a window design: the frame, a
// container holding the contents at their designed pixel places (scrolled,
// never moved, when the frame is smaller) and the controls the design rows
// make. Keyboard focus runs in the design's focus order through
// IsDialogMessage; a click runs the row's step through clicked(). This class
// puts the pieces together and answers the frame's and contents' messages;
// the controls are built by DesignedControls, what a step sees of them is
// ControlsWindow, and its messages are handed out in designedmessages.h.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "controlswindow.h"
#include "design.h"
#include "designedcontrols.h"
#include "drivercalls.h"
#include "focusmemory.h"
#include "messageloop.h"
#include "scrolling.h"
#include "steprunner.h"
#include "designedmessages.h"

namespace fiscal::win32 {

class DesignedWindow : private DesignedMessages {
public:
    // Its steps carry the calls of `route`.
    DesignedWindow(const design::Window &window, std::vector<const design::Row *> rows,
                   DriverRoute &route);
    virtual ~DesignedWindow();
    DesignedWindow(const DesignedWindow &) = delete;
    DesignedWindow &operator=(const DesignedWindow &) = delete;

    // Creates the window and its controls, hidden. `owner` stands in the
    // task bar in the window's place when given.
    void create(HINSTANCE instance, HICON bigIcon, HICON smallIcon, HWND owner = nullptr);
    // Shows the window and gives the first control in focus order the focus.
    void show(int showCommand);

    HWND handle() const { return m_frame; }
    HWND control(std::string_view name) const { return m_controls.at(name); }
    std::wstring text(std::string_view name) const { return m_controls.text(name); }

    // What the program's view is written over: the window as a step sees
    // it, its boxes kept clear of the busy look.
    StepRunner &steps() { return m_steps; }

protected:
    // The user activated the button of design row `row`.
    virtual void clicked(std::size_t row) = 0;

private:
    // DesignedMessages.
    void onSize() override;
    void onScroll(int bar, WORD request) override;
    void onMouseWheel(int delta) override;
    void onDialogCommand(WORD command, WORD notification) override;
    bool onActivate(WORD state) override;
    void onFocus() override;
    bool onClose() override;
    void onDestroy() override;
    void onCommand(WORD id, WORD notification) override;
    LRESULT onControlColour(HDC dc, HWND control, UINT message) override;
    void onMeasureItem(MEASUREITEMSTRUCT &item) override;
    void onDrawItem(const DRAWITEMSTRUCT &item) override;
    bool onSetCursor() override;
    void onEraseBackground(HDC dc, HWND hwnd) override;

    design::Window m_window;
    DesignedControls m_controls;
    Scrolling m_scrolling;
    FocusMemory m_focus;
    StepPump m_pump;
    ControlsWindow m_face;
    StepRunner m_steps;
    HWND m_frame = nullptr;
    HWND m_content = nullptr;
};

}  // namespace fiscal::win32
