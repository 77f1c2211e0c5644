// What the window's panes share: the window they are built in, their
// controls as rows the design places, and the list views' columns.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "layout.h"
#include "impressoradesign.h"

namespace impressora::win32 {

class WindowLayout;

// The window's controls by id, as they were made: under Wine GetDlgItem asks
// the server for the window's children at every call.
using ControlHandles = std::unordered_map<int, HWND>;

// The window a pane's controls are children of.
struct PaneParent {
    HINSTANCE instance;
    HWND window;
    HFONT font;
    int dpi;
    const WindowLayout *layout = nullptr;  // where its controls are made; none: placed later
    ControlHandles *handles = nullptr;     // filled as they are made; none: asked of the window
    HWND control(int id) const;
    void made(int id, HWND control) const;
    // Where the control `id` is made, and whether it shows there.
    RECT placeOf(int id) const;
    bool shows(int id) const;
};

// One control of the window as the design places it.
struct ControlRow {
    int id;
    const wchar_t *windowClass;  // nullptr: the paper, a window of its own
    DWORD style;
    std::string text;
    std::optional<design::PaneId> pane;  // none: in the window itself
    design::Place place;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA |
                        LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

// Makes the rows' controls in their order (the keyboard's), in the window's font,
// where the layout puts them.
void createControls(const PaneParent &parent, std::span<const ControlRow> rows);
// The report columns (title, designed width; 0: the rest of the width).
void addColumns(HWND list, std::span<const std::pair<std::string, int>> columns, const Layout &layout);

// A list view's columns as the design shares its width out (design::fittedWidths):
// fitted to the widest title and item text each has shown since forget().
class ColumnFit {
public:
    template <class Columns>
    explicit ColumnFit(const Columns &columns)
    {
        for (const auto &column : columns)
            m_columns.push_back({column.width, column.fits, 0});
    }
    // Measures the items in view (every item of a short list) and sets the widths.
    void fit(HWND list, const Layout &layout);
    void forget();

private:
    std::vector<design::ColumnNeed> m_columns;  // content: the widest text so far
    std::vector<int> m_titles;                 // each title's width, once measured
};

}  // namespace impressora::win32
