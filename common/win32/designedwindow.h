// A top-level Win32 window built from a window design: the frame, a
// container holding the contents at their designed pixel places (scrolled,
// never moved, when the frame is smaller), and one native control per row of
// the design table. Keyboard focus runs in the design's focus order through
// IsDialogMessage; a click runs the row's handler through clicked().
#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "design.h"

namespace fiscal::win32 {

// A control's ID is kFirstControlId plus its place in the design table, so
// it never collides with IDOK / IDCANCEL and a watcher knowing the design can
// find it.
constexpr int kFirstControlId = 100;

// One row of a design table without its handler.
struct ControlRow {
    const char *name;
    design::Kind kind;
    const char *parent;
    design::Rect place;
    const char *text;
    bool clickable;
    int focus;
    bool visible;
    std::optional<design::Font> font;
    std::optional<design::Colour> textColour;
    std::optional<design::Colour> background;
    std::span<const char *const> items;
    int itemHeight;
    bool autoSize;
};

class DesignedWindow {
public:
    DesignedWindow(const design::Window &window, std::vector<ControlRow> rows);
    virtual ~DesignedWindow();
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
    void setVisible(std::string_view name, bool visible);
    void select(std::string_view name, int item);

protected:
    // The user activated the button of design row `row`.
    virtual void clicked(std::size_t row) = 0;

private:
    struct Style {
        HFONT font = nullptr;
        std::optional<COLORREF> textColour;
        std::optional<COLORREF> background;
        HBRUSH backgroundBrush = nullptr;
    };

    static LRESULT CALLBACK frameProcedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK contentProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT frameMessage(HWND, UINT, WPARAM, LPARAM);
    LRESULT contentMessage(HWND, UINT, WPARAM, LPARAM);

    void createControls(HINSTANCE instance);
    HWND createControl(HINSTANCE instance, std::size_t row);
    void fitPicture(HINSTANCE instance, HWND picture, const ControlRow &row);
    void orderForFocus();
    Style resolveStyle(const ControlRow &row);
    HFONT font(const design::Font &font);
    HBRUSH brush(COLORREF colour);
    design::Point origin(const ControlRow &row) const;
    std::size_t rowOf(std::string_view name) const;

    // Frame messages.
    void onSize();
    void onScroll(int bar, WORD request);
    void onMouseWheel(short delta);
    void scrollTo(int bar, int position);
    void moveContent();
    void onEraseBackground(HDC dc, HWND hwnd);
    void onDialogCommand(WORD command, WORD notification);
    void onActivate(WORD state);
    void onFocus();
    void rememberFocus();
    void restoreFocus();
    // Content messages.
    void onCommand(WORD id, WORD notification);
    LRESULT onControlColour(HDC dc, HWND control, UINT message);
    void onMeasureItem(MEASUREITEMSTRUCT &item);
    void onDrawItem(const DRAWITEMSTRUCT &item);

    design::Window m_window;
    std::vector<ControlRow> m_rows;
    std::vector<HWND> m_controls;  // by design row
    std::vector<Style> m_styles;   // by design row
    std::map<std::tuple<std::string, int, bool>, HFONT> m_fonts;
    std::map<COLORREF, HBRUSH> m_brushes;
    HWND m_frame = nullptr;
    HWND m_content = nullptr;
    HWND m_lastFocus = nullptr;
    POINT m_scrolled{0, 0};
};

}  // namespace fiscal::win32
