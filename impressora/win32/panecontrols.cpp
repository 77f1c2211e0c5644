/*
 * Makes the panes' controls and divides a list view's width among its columns. createControls()
 * asks PaneParent for each control's place and visibility and reports the handle through made(),
 * from where control() later finds it. ColumnFit remembers the widest text per column, so its
 * measured needs grow from one fit() to the next until forget().
 */
#include "panecontrols.h"

#include <algorithm>
#include <iterator>

#include "utf16_win32.h"
#include "windowlayout.h"

namespace impressora::win32 {

using fiscal::os::win32::wide;

HWND PaneParent::control(int id) const
{
    // An id not recorded yet falls through to the window itself.
    if (handles != nullptr)
        if (const auto found = handles->find(id); found != handles->end())
            return found->second;
    return ::GetDlgItem(window, id);
}

void PaneParent::made(int id, HWND control) const
{
    // Const because only the map pointed at changes; an id made again replaces its old handle.
    if (handles != nullptr)
        (*handles)[id] = control;
}

RECT PaneParent::placeOf(int id) const
{
    // Without a layout the control is made with no size at the origin.
    return layout != nullptr ? layout->spot(id).rect : RECT{};
}

bool PaneParent::shows(int id) const
{
    return layout == nullptr || layout->spot(id).shown;
}

void createControls(const PaneParent &parent, std::span<const ControlRow> rows)
{
    for (const ControlRow &row : rows) {
        // Made where it goes: under Wine a move is a call of its server.
        const RECT r = parent.placeOf(row.id);
        // A hidden control loses WS_VISIBLE alone; its other styles stay.
        const DWORD style = parent.shows(row.id) ? row.style : row.style & ~WS_VISIBLE;
        const HWND made = ::CreateWindowExW(0, row.windowClass, wide(row.text).c_str(), style, r.left,
                                            r.top, r.right - r.left, r.bottom - r.top, parent.window,
                                            reinterpret_cast<HMENU>(INT_PTR(row.id)),
                                            parent.instance, nullptr);
        ::SendMessageW(made, WM_SETFONT, WPARAM(parent.font), FALSE);
        parent.made(row.id, made);
    }
}

void addColumns(HWND list, std::span<const std::pair<std::string, int>> columns, const Layout &layout)
{
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A named copy, as pszText wants a writable buffer that lasts until the column is
        // inserted.
        std::wstring title = wide(columns[i].first);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = title.data();
        // A designed width of 0 starts as 120 scaled; if it is the last column, it is widened
        // below to the rest of the list.
        column.cx = columns[i].second > 0 ? layout.scaled(columns[i].second) : layout.scaled(120);
        ListView_InsertColumn(list, int(i), &column);
    }
    if (!columns.empty() && columns.back().second == 0)
        ListView_SetColumnWidth(list, int(columns.size() - 1), LVSCW_AUTOSIZE_USEHEADER);
}

void ColumnFit::forget()
{
    // The titles' widths are kept: fit() puts them back as the least content of each column.
    for (design::ColumnNeed &column : m_columns)
        column.content = 0;
}

void ColumnFit::fit(HWND list, const Layout &layout)
{
    // A list this short is measured whole, so its rows out of view fit too.
    constexpr int kMeasuredWhole = 256;
    // The list view's own margin either side of an item's text.
    const int padding = layout.scaled(12);
    const int count = ListView_GetItemCount(list);
    int first = 0, last = count;
    if (count > kMeasuredWhole) {
        first = ListView_GetTopIndex(list);
        // With 1000 items, the top one 100 and 20 per page, items 100 to 120 are measured: the
        // extra one is the row partly in view at the bottom.
        last = std::min(count, first + ListView_GetCountPerPage(list) + 1);
    }
    wchar_t text[512];
    // The titles, measured once: each measuring takes a device context,
    // under Wine a call of its server.
    if (m_titles.empty()) {
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            LVCOLUMNW title{};
            title.mask = LVCF_TEXT;
            title.pszText = text;
            title.cchTextMax = int(std::size(text));
            // A column that cannot be read counts as 0 wide, which keeps m_titles in step with
            // m_columns.
            m_titles.push_back(ListView_GetColumn(list, int(c), &title)
                                   ? ListView_GetStringWidth(list, text) + padding
                                   : 0);
        }
    }
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        design::ColumnNeed &column = m_columns[c];
        column.content = std::max(column.content, m_titles[c]);
        // Such a column needs its title's width at least, but its items are not measured.
        if (!column.fits)
            continue;
        for (int item = first; item < last; ++item) {
            // Emptied first, so a read that writes nothing does not measure the previous item's
            // text.
            text[0] = L'\0';
            ListView_GetItemText(list, item, int(c), text, int(std::size(text)));
            column.content = std::max(column.content, ListView_GetStringWidth(list, text) + padding);
        }
    }
    RECT inside{};
    ::GetClientRect(list, &inside);
    // The last argument is the scale as a fraction: if scaled(1000) gives 1500, it is 1.5.
    const std::vector<int> widths =
        design::fittedWidths(m_columns, int(inside.right - inside.left), layout.scaled(1000) / 1000.0);
    // Widths that already match are not set again, which spares the list needless redrawing.
    for (std::size_t c = 0; c < widths.size(); ++c)
        if (ListView_GetColumnWidth(list, int(c)) != widths[c])
            ListView_SetColumnWidth(list, int(c), widths[c]);
}

}  // namespace impressora::win32
