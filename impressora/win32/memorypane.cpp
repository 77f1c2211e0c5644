#include "memorypane.h"

#include "controlids.h"
#include "rolldrawing.h"
#include "utf16_win32.h"

namespace viewer::win32 {

using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;

std::vector<ControlRow> MemoryPane::rows()
{
    using look::PaneId;
    const look::Memory &design = look::memory;
    constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
    return {
        {kMemoryTable, WC_LISTVIEWW, kList, "", PaneId::Memory, design.table},
        {kMemoryProblem, WC_STATICW, kChild | SS_LEFT, "", PaneId::Memory, design.problem},
        {kSnapshotLabel, WC_STATICW, kChild | SS_LEFT, design.nameText, PaneId::Memory, design.nameLabel},
        {kSnapshotName, WC_EDITW, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, "", PaneId::Memory,
         design.nameField},
        {kSaveSnapshot, WC_BUTTONW, kButton, design.saveText, PaneId::Memory, design.save},
        {kSnapshotList, WC_LISTBOXW,
         kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, "",
         PaneId::Memory, design.snapshots},
        {kRestoreSnapshot, WC_BUTTONW, kButton, design.restoreText, PaneId::Memory, design.restore},
        {kSnapshotAnswer, WC_STATICW, kChild | SS_LEFT, "", PaneId::Memory, design.answer},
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

void MemoryPane::setSnapshots(SnapshotList *snapshots)
{
    m_list = snapshots;
    ::SetWindowTextW(m_parent.control(kSnapshotAnswer), L"");
    for (int id : {kSnapshotName, kSaveSnapshot, kSnapshotList, kRestoreSnapshot})
        ::EnableWindow(m_parent.control(id), m_list != nullptr);
    showSnapshots();
}

void MemoryPane::showSnapshots()
{
    const HWND list = m_parent.control(kSnapshotList);
    const LRESULT current = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    if (m_list == nullptr)
        return;
    for (const SnapshotRow &row : m_list->rows())
        ::SendMessageW(list, LB_ADDSTRING, 0, LPARAM(wide(row.shown).c_str()));
    if (current >= 0 && std::size_t(current) < m_list->rows().size())
        ::SendMessageW(list, LB_SETCURSEL, WPARAM(current), 0);
}

bool MemoryPane::command(int id, WORD code)
{
    if (m_list == nullptr)
        return false;
    if ((id == kSaveSnapshot && code == BN_CLICKED) ||
        (id == IDOK && ::GetFocus() == m_parent.control(kSnapshotName)))
        save();
    else if (id == kRestoreSnapshot && code == BN_CLICKED)
        restore();
    else if (id == kSnapshotList && code == LBN_SELCHANGE) {
        // A name picked is the one a save would write over, too.
        const LRESULT row = ::SendMessageW(m_parent.control(kSnapshotList), LB_GETCURSEL, 0, 0);
        if (row >= 0 && std::size_t(row) < m_list->rows().size())
            ::SetWindowTextW(m_parent.control(kSnapshotName),
                             wide(m_list->rows()[std::size_t(row)].name).c_str());
    } else
        return false;
    return true;
}

void MemoryPane::save()
{
    wchar_t name[128] = {};
    ::GetWindowTextW(m_parent.control(kSnapshotName), name, int(std::size(name)));
    const SnapshotAnswer answer = m_list->save(narrow(name));
    ::SetWindowTextW(m_parent.control(kSnapshotAnswer), wide(answer.text).c_str());
    showSnapshots();
}

void MemoryPane::restore()
{
    const LRESULT row = ::SendMessageW(m_parent.control(kSnapshotList), LB_GETCURSEL, 0, 0);
    const std::string name =
        row >= 0 && std::size_t(row) < m_list->rows().size() ? m_list->rows()[std::size_t(row)].name : "";
    // It replaces the fiscal memory: asked first.
    if (!name.empty() &&
        ::MessageBoxW(m_parent.window, wide(m_list->restoreQuestion(name)).c_str(),
                      wide(look::memory.restoreTitle).c_str(),
                      MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return;
    ::SetWindowTextW(m_parent.control(kSnapshotAnswer), wide(m_list->restore(name).text).c_str());
}

void MemoryPane::show()
{
    const HWND table = m_parent.control(kMemoryTable);
    ListView_SetItemCountEx(table, int(m_memory->rows().size()), LVSICF_NOSCROLL);
    ::InvalidateRect(table, nullptr, FALSE);
    ::SetWindowTextW(m_parent.control(kMemoryProblem), wide(m_memory->problem()).c_str());
    fitColumns();
    showSnapshots();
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

std::optional<LRESULT> MemoryPane::notify(NMHDR &header)
{
    if (header.idFrom != kMemoryTable)
        return std::nullopt;
    switch (header.code) {
    case LVN_GETDISPINFOW:
        displayInfo(reinterpret_cast<NMLVDISPINFOW &>(header));
        return 0;
    case NM_CUSTOMDRAW:
        return customDraw(reinterpret_cast<NMLVCUSTOMDRAW &>(header));
    default:
        return 0;
    }
}

}  // namespace viewer::win32
