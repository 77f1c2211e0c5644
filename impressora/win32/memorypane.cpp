/*
 * Shows the fiscal memory in a list view that stores no text, and drives saving and restoring of
 * named states. show() sets the row count; the table then asks for cell text and row colours
 * through notify() as it draws. Clicks and Enter come to command(), which hands them to m_saved
 * and writes its answer into a label. The controls are found by id through m_parent, so the
 * constructor has to make them before anything else runs.
 */
#include "memorypane.h"

#include "controlids.h"
#include "rolldrawing.h"
#include "utf16_win32.h"

namespace impressora::win32 {

using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;

// The order is also the tab order: table, name field, save button, list, restore button. Rows with
// empty text are filled while the pane runs.
std::vector<ControlRow> MemoryPane::rows()
{
    using design::PaneId;
    // The reference takes the namespace's name, yet design::memory still resolves: before :: only
    // namespaces, types and templates are looked up.
    const design::Memory &design = design::memory;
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
    // The controls come first, as addColumns() below needs the table's handle.
    createControls(parent, rows());
    std::vector<std::pair<std::string, int>> columns;
    for (const design::Column &c : design::memory.columns)
        columns.emplace_back(c.title, c.width);
    addColumns(parent.control(kMemoryTable), columns, Layout(parent.dpi));
}

void MemoryPane::setSnapshots(SnapshotList *snapshots)
{
    // Handed over before usable() and showSnapshots() ask m_saved about it.
    m_saved.setList(snapshots);
    ::SetWindowTextW(m_parent.control(kSnapshotAnswer), L"");
    for (int id : {kSnapshotName, kSaveSnapshot, kSnapshotList, kRestoreSnapshot})
        ::EnableWindow(m_parent.control(id), m_saved.usable());
    showSnapshots();
}

void MemoryPane::showSnapshots()
{
    const HWND list = m_parent.control(kSnapshotList);
    // Read before the reset, which drops the selection; it is -1 if no row was selected.
    const int current = int(::SendMessageW(list, LB_GETCURSEL, 0, 0));
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string &shown : m_saved.shown())
        ::SendMessageW(list, LB_ADDSTRING, 0, LPARAM(wide(shown).c_str()));
    // A negative row leaves nothing selected. LB_SETCURSEL sends no LBN_SELCHANGE, so the name
    // field keeps what the user typed.
    if (const int kept = m_saved.kept(current); kept >= 0)
        ::SendMessageW(list, LB_SETCURSEL, WPARAM(kept), 0);
}

bool MemoryPane::command(int id, WORD code)
{
    if (!m_saved.usable())
        return false;
    // Dialog keyboard handling sends IDOK for Enter. It counts as a save only while the name field
    // has the focus; otherwise it is left to the caller.
    if ((id == kSaveSnapshot && code == BN_CLICKED) ||
        (id == IDOK && ::GetFocus() == m_parent.control(kSnapshotName)))
        save();
    else if (id == kRestoreSnapshot && code == BN_CLICKED)
        restore();
    else if (id == kSnapshotList && code == LBN_SELCHANGE) {
        const int row = int(::SendMessageW(m_parent.control(kSnapshotList), LB_GETCURSEL, 0, 0));
        // Picking a state copies its name into the field, so that a save can reuse it. A row
        // without a name leaves the field alone.
        if (const auto name = m_saved.picked(row))
            ::SetWindowTextW(m_parent.control(kSnapshotName), wide(*name).c_str());
    } else
        return false;
    return true;
}

void MemoryPane::save()
{
    // Holds 127 characters and the terminator; a longer name is cut there.
    wchar_t name[128] = {};
    ::GetWindowTextW(m_parent.control(kSnapshotName), name, int(std::size(name)));
    m_saved.save(narrow(name));
    ::SetWindowTextW(m_parent.control(kSnapshotAnswer), wide(m_saved.answer()).c_str());
    // Refilled after the save, so that the list shows the states as they now are.
    showSnapshots();
}

void MemoryPane::restore()
{
    // The same row number is used for the question and the restore. Without a question no box
    // appears and restore() runs at once, its answer shown below. Cancel is the box's default
    // button, so a stray Enter restores nothing.
    const int row = int(::SendMessageW(m_parent.control(kSnapshotList), LB_GETCURSEL, 0, 0));
    // It replaces the fiscal memory: asked first.
    if (const auto question = m_saved.restoreQuestion(row);
        question && ::MessageBoxW(m_parent.window, wide(*question).c_str(),
                                  wide(design::memory.restoreTitle).c_str(),
                                  MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return;
    m_saved.restore(row);
    ::SetWindowTextW(m_parent.control(kSnapshotAnswer), wide(m_saved.answer()).c_str());
}

void MemoryPane::show()
{
    const HWND table = m_parent.control(kMemoryTable);
    // LVSICF_NOSCROLL keeps the user's place in the table when the count changes.
    ListView_SetItemCountEx(table, int(m_table.rowCount()), LVSICF_NOSCROLL);
    ::InvalidateRect(table, nullptr, FALSE);
    ::SetWindowTextW(m_parent.control(kMemoryProblem), wide(m_table.problem()).c_str());
    // After the count is set, as fitting reads item texts, and those reads come back through
    // notify() to displayInfo().
    fitColumns();
    showSnapshots();
}

void MemoryPane::fitColumns() { m_fit.fit(m_parent.control(kMemoryTable), Layout(m_parent.dpi)); }

std::optional<LRESULT> MemoryPane::notify(NMHDR &header)
{
    // No value lets the caller pass the message on; the table's other notifications are answered
    // with 0.
    if (header.idFrom != UINT_PTR(kMemoryTable))
        return std::nullopt;
    if (header.code == LVN_GETDISPINFOW)
        displayInfo(reinterpret_cast<NMLVDISPINFOW &>(header));
    else if (header.code == NM_CUSTOMDRAW)
        return customDraw(reinterpret_cast<NMLVCUSTOMDRAW &>(header));
    return 0;
}

void MemoryPane::displayInfo(NMLVDISPINFOW &info)
{
    // A list view cell has no indent of its own: the steps as blanks.
    constexpr std::size_t kBlanksPerStep = 4;
    LVITEMW &item = info.item;
    const auto &columns = design::memory.columns;
    // A negative iSubItem becomes a huge std::size_t and fails the same test as one past the last
    // column.
    if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || std::size_t(item.iSubItem) >= columns.size())
        return;
    const std::size_t row = std::size_t(item.iItem);
    const MemoryColumn column = columns[std::size_t(item.iSubItem)].id;
    // An indent of 2 puts 2 * 4 = 8 blanks before the text.
    m_displayText = wide(std::string(std::size_t(m_table.indent(row, column)) * kBlanksPerStep, ' ') +
                         m_table.text(row, column));
    // Copied into the list's own buffer; cchTextMax counts the terminator, so longer text is cut.
    lstrcpynW(item.pszText, m_displayText.c_str(), item.cchTextMax);
}

LRESULT MemoryPane::customDraw(NMLVCUSTOMDRAW &draw) const
{
    // Without this answer the list would not send the per-item stage handled below.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    // dwItemSpec is the row's index. A row without a tone keeps the list's own background.
    if (const auto tone = design::memoryTone(m_table.tone(draw.nmcd.dwItemSpec)))
        draw.clrTextBk = colour(*tone);
    return CDRF_NEWFONT;
}

}  // namespace impressora::win32
