#include "panecontrols.h"

#include "utf16_win32.h"

namespace viewer::win32 {

using fiscal::os::win32::wide;

void createControls(const PaneParent &parent, std::span<const ControlRow> rows)
{
    for (const ControlRow &row : rows) {
        const HWND made = ::CreateWindowExW(0, row.windowClass, wide(row.text).c_str(), row.style,
                                            0, 0, 0, 0, parent.window,
                                            reinterpret_cast<HMENU>(INT_PTR(row.id)),
                                            parent.instance, nullptr);
        ::SendMessageW(made, WM_SETFONT, WPARAM(parent.font), FALSE);
    }
}

void addColumns(HWND list, std::span<const std::pair<std::string, int>> columns, const Layout &layout)
{
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::wstring title = wide(columns[i].first);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = title.data();
        column.cx = columns[i].second > 0 ? layout.scaled(columns[i].second) : layout.scaled(120);
        ListView_InsertColumn(list, int(i), &column);
    }
    if (!columns.empty() && columns.back().second == 0)
        ListView_SetColumnWidth(list, int(columns.size() - 1), LVSCW_AUTOSIZE_USEHEADER);
}

}  // namespace viewer::win32
