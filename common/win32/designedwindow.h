// A top-level Win32 window built from a window design: the frame, a
// container holding the contents at their designed pixel places (scrolled,
// never moved, when the frame is smaller), and one native control per row of
// the design table. Keyboard focus runs in the design's focus order through
// IsDialogMessage; a click runs the row's step through clicked().
//
// It is also what a step needs of the window (fields, boxes, busy), and its
// step runner keeps it alive during driver calls.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "design.h"
#include "driverthread.h"
#include "focusmemory.h"
#include "messageloop.h"
#include "scrolling.h"
#include "steprunner.h"
#include "stylecache.h"
#include "window.h"

namespace fiscal::win32 {

// A control's ID is kFirstControlId plus its place in the design table, so
// it never collides with IDOK / IDCANCEL and a watcher knowing the design can
// find it.
constexpr int kFirstControlId = 100;

class DesignedWindow : public fiscal::Window {
public:
    DesignedWindow(const design::Window &window, std::vector<const design::Row *> rows,
                   DriverThread &driverThread);
    ~DesignedWindow() override;
    DesignedWindow(const DesignedWindow &) = delete;
    DesignedWindow &operator=(const DesignedWindow &) = delete;

    // Creates the window and its controls, hidden. `owner` stands in the
    // task bar in the window's place when given.
    void create(HINSTANCE instance, HICON bigIcon, HICON smallIcon, HWND owner = nullptr);
    // Shows the window and gives the first control in focus order the focus.
    void show(int showCommand);

    HWND handle() const { return m_frame; }
    HWND control(std::string_view name) const;
    std::wstring text(std::string_view name) const;

    // What the program's view is written over: this window, its boxes kept
    // clear of the busy look.
    StepRunner &steps() { return m_steps; }

    // Window.
    std::optional<std::string> fieldText(std::string_view name) const override;
    void setVisible(std::string_view name, bool visible) override;
    void select(std::string_view name, int item) override;
    void showMessage(std::string_view text) override;
    void showFault(std::string_view text) override;
    void busy() override;
    void idle() override;

protected:
    // The user activated the button of design row `row`.
    virtual void clicked(std::size_t row) = 0;

private:
    static LRESULT CALLBACK frameProcedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK contentProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT frameMessage(HWND, UINT, WPARAM, LPARAM);
    LRESULT contentMessage(HWND, UINT, WPARAM, LPARAM);

    void createControls(HINSTANCE instance);
    HWND createControl(HINSTANCE instance, std::size_t row, HDC measuring);
    void fitPicture(HINSTANCE instance, HWND picture, const design::Row &row);
    std::vector<std::size_t> zOrder() const;
    design::Point origin(const design::Row &row) const;
    std::size_t rowOf(std::string_view name) const;
    const design::Row *groupOf(const design::Row &row) const;
    bool takesInput(std::size_t row) const;

    void onEraseBackground(HDC dc, HWND hwnd);
    void onDialogCommand(WORD command, WORD notification);
    void onCommand(WORD id, WORD notification);
    LRESULT onControlColour(HDC dc, HWND control, UINT message);
    bool onSetCursor();

    design::Window m_window;
    std::vector<const design::Row *> m_rows;
    std::vector<HWND> m_controls;  // by design row
    std::vector<Style> m_styles;   // by design row
    StyleCache m_styleCache;
    Scrolling m_scrolling;
    FocusMemory m_focus;
    StepPump m_pump;
    StepRunner m_steps;
    bool m_busy = false;
    HWND m_frame = nullptr;
    HWND m_content = nullptr;
};

}  // namespace fiscal::win32
