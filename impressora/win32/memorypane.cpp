#include "memorypane.h"

#include "controlids.h"
#include "rolldrawing.h"
#include "utf16_win32.h"

namespace viewer::win32 {

using fiscal::os::win32::wide;

std::vector<ControlRow> MemoryPane::rows()
{
    using look::PaneId;
    return {
        {kMemoryTable, WC_LISTVIEWW, kList, "", PaneId::Memory, look::memory.table},
        {kMemoryProblem, WC_STATICW, kChild | SS_LEFT, "", PaneId::Memory, look::memory.problem},
    };
}

MemoryPane::MemoryPane(const PaneParent &parent) : m_parent(parent)
{
    createControls(parent, rows());
    std::vector<std::pair<std::string, int>> columns;
    for (const look::Column &c : look::memory.columns)
        columns.emplace_back(c.title, c.width);
    addColumns(parent.control(kMemoryTable), columns, Layout(parent.dpi));
}

void MemoryPane::show()
{
    const HWND table = m_parent.control(kMemoryTable);
    ListView_SetItemCountEx(table, int(m_memory->rows().size()), LVSICF_NOSCROLL);
    ::InvalidateRect(table, nullptr, FALSE);
    ::SetWindowTextW(m_parent.control(kMemoryProblem), wide(m_memory->problem()).c_str());
    fitColumns();
}

void MemoryPane::fitColumns() { m_fit.fit(m_parent.control(kMemoryTable), Layout(m_parent.dpi)); }

void MemoryPane::displayInfo(NMLVDISPINFOW &info)
{
    LVITEMW &item = info.item;
    if (!(item.mask & LVIF_TEXT) || m_memory == nullptr)
        return;
    const auto &rows = m_memory->rows();
    const std::size_t row = std::size_t(item.iItem);
    std::string text;
    if (row < rows.size())
        text = item.iSubItem == 0 ? std::string(std::size_t(rows[row].depth) * 4, ' ') + rows[row].label
                                  : rows[row].value;
    m_displayText = wide(text);
    lstrcpynW(item.pszText, m_displayText.c_str(), item.cchTextMax);
}

LRESULT MemoryPane::customDraw(NMLVCUSTOMDRAW &draw) const
{
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || m_memory == nullptr)
        return CDRF_DODEFAULT;
    const std::size_t item = draw.nmcd.dwItemSpec;
    const auto &rows = m_memory->rows();
    if (item < rows.size() && rows[item].changed)
        draw.clrTextBk = colour(look::memory.changed);
    return CDRF_NEWFONT;
}

}  // namespace viewer::win32
