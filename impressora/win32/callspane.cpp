/*
 * Drives two list views and a filter from a CallsTable and a SummaryTable. The list views are
 * given item counts, and notify() supplies texts and colours when Windows asks for them. A grown
 * journal comes in by show() and a filter change by command(); both end in showChange(), which
 * brings the combo box, item count and scroll position in line with the table. Selection runs both
 * ways: a row the user selects is reported through m_picked, while markCall() selects one with
 * that report held back.
 */
#include "callspane.h"

#include <cstdint>
#include <utility>

#include "controlids.h"
#include "rolldrawing.h"
#include "utf16_win32.h"

namespace impressora::win32 {
namespace {

using fiscal::os::win32::wide;

// Milliseconds since local midnight: 01:02:03.004 gives 3723004, and the value starts again from 0
// at midnight.
std::int64_t timeOfDayMs()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return ((now.wHour * 60 + now.wMinute) * 60 + now.wSecond) * 1000LL + now.wMilliseconds;
}

}  // namespace

std::vector<ControlRow> CallsPane::rows()
{
    using design::PaneId;
    const design::Calls &design = design::calls;
    return {
        {kFunctionLabel, WC_STATICW, kChild | SS_LEFT, design.functionText, PaneId::Calls,
         design.functionLabel},
        {kFunctionFilter, WC_COMBOBOXW, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "",
         PaneId::Calls, design.functionFilter},
        {kFailuresOnly, WC_BUTTONW, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, design.failuresOnlyText,
         PaneId::Calls, design.failuresOnly},
        {kCallsTable, WC_LISTVIEWW, kList, "", PaneId::Calls, design.table},
        {kSummaryLabel, WC_STATICW, kChild | SS_LEFT, design.summaryText, PaneId::Calls,
         design.summaryLabel},
        {kSummaryTable, WC_LISTVIEWW, kList, "", PaneId::Calls, design.summaryTable},
    };
}

CallsPane::CallsPane(const PaneParent &parent, std::function<void(std::size_t)> picked)
    : m_parent(parent), m_picked(std::move(picked)), m_table(timeOfDayMs)
{
    // Comes first, as the columns below are added to the list views made here.
    createControls(parent, rows());
    const Layout layout(parent.dpi);
    std::vector<std::pair<std::string, int>> columns;
    for (const design::CallColumnRow &c : design::calls.columns)
        columns.emplace_back(c.title, c.width);
    addColumns(parent.control(kCallsTable), columns, layout);
    columns.clear();
    for (const design::SummaryColumnRow &c : design::calls.summary)
        columns.emplace_back(c.title, c.width);
    addColumns(parent.control(kSummaryTable), columns, layout);
}

void CallsPane::setCalls(const Calls *calls)
{
    m_table.setCalls(calls);
    // Left without figures until the next show() hands over the calls.
    m_summary.setCalls(nullptr);
    // Keeping 0 entries drops the former printer's functions but not the entry for every function.
    showFunctions(0);
    ::SendMessageW(m_parent.control(kFailuresOnly), BM_SETCHECK,
                   m_table.filter().failuresOnly ? BST_CHECKED : BST_UNCHECKED, 0);
    m_callsFit.forget();
    m_summaryFit.forget();
}

void CallsPane::fitColumns()
{
    const Layout layout(m_parent.dpi);
    m_callsFit.fit(m_parent.control(kCallsTable), layout);
    m_summaryFit.fit(m_parent.control(kSummaryTable), layout);
}

void CallsPane::show(bool restarted)
{
    const HWND table = m_parent.control(kCallsTable);
    const int before = ListView_GetItemCount(table);
    // Measured before update(), while the control still has the old count. Top index 40 with 10
    // rows a page reaches 50, so the newest of 50 rows is in view but the newest of 51 is not.
    const bool newestShown = before == 0 ||
                             ListView_GetTopIndex(table) + ListView_GetCountPerPage(table) >= before;
    showChange(m_table.update(restarted, newestShown));

    m_summary.setCalls(m_table.calls());
    const HWND summary = m_parent.control(kSummaryTable);
    ListView_SetItemCountEx(summary, int(m_summary.rows()), LVSICF_NOSCROLL);
    ::InvalidateRect(summary, nullptr, FALSE);
    fitColumns();
}

void CallsPane::showChange(const CallsChange &change)
{
    showFunctions(change.keptEntries);
    const HWND table = m_parent.control(kCallsTable);
    if (change.reset)  // the items selected show other calls now
        ListView_SetItemState(table, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    const int count = int(m_table.rows());
    // The flags hold back the control's own full repaint and scrolling; the table is invalidated
    // once afterwards, as rows already there may show new text.
    ListView_SetItemCountEx(table, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    ::InvalidateRect(table, nullptr, FALSE);
    if (change.follow && count > 0)
        ListView_EnsureVisible(table, count - 1, FALSE);
}

// Entry 0 stands for every function, so functions[i] is entry i + 1. Setting the selection by
// message sends no CBN_SELCHANGE, so this does not lead back into command().
void CallsPane::showFunctions(std::size_t kept)
{
    const HWND filter = m_parent.control(kFunctionFilter);
    if (::SendMessageW(filter, CB_GETCOUNT, 0, 0) == 0)
        ::SendMessageW(filter, CB_ADDSTRING, 0, LPARAM(wide(design::calls.everyFunction).c_str()));
    // Deleting an entry moves the next into its place, so the index stays the same: with 2 kept
    // and 5 entries, index 3 is deleted twice.
    while (::SendMessageW(filter, CB_GETCOUNT, 0, 0) > LRESULT(kept + 1))
        ::SendMessageW(filter, CB_DELETESTRING, WPARAM(kept + 1), 0);
    const std::vector<std::string> &functions = m_table.functions();
    // The count less one is the number of functions already listed, so 3 entries start this at
    // functions[2]. The box has no CBS_SORT, so new entries go at the end.
    for (std::size_t i = std::size_t(::SendMessageW(filter, CB_GETCOUNT, 0, 0) - 1); i < functions.size(); ++i)
        ::SendMessageW(filter, CB_ADDSTRING, 0, LPARAM(wide(functions[i]).c_str()));
    ::SendMessageW(filter, CB_SETCURSEL, WPARAM(m_table.chosenEntry()), 0);
}

bool CallsPane::command(int id, WORD code)
{
    if (id != kFunctionFilter && id != kFailuresOnly)
        return false;
    if ((id == kFunctionFilter && code == CBN_SELCHANGE) || (id == kFailuresOnly && code == BN_CLICKED)) {
        // Both controls are read whichever one changed, as choose() takes the whole filter. With
        // nothing selected this is CB_ERR, a negative value, which becomes 0 below.
        const LRESULT chosen = ::SendMessageW(m_parent.control(kFunctionFilter), CB_GETCURSEL, 0, 0);
        showChange(m_table.choose(
            chosen > 0 ? std::size_t(chosen) : 0,
            ::SendMessageW(m_parent.control(kFailuresOnly), BM_GETCHECK, 0, 0) == BST_CHECKED));
    }
    return true;
}

std::optional<LRESULT> CallsPane::notify(NMHDR &header)
{
    if (header.idFrom != kCallsTable && header.idFrom != kSummaryTable)
        return std::nullopt;
    switch (header.code) {
    case LVN_GETDISPINFOW:
        displayInfo(reinterpret_cast<NMLVDISPINFOW &>(header));
        return 0;
    case NM_CUSTOMDRAW:
        return customDraw(reinterpret_cast<NMLVCUSTOMDRAW &>(header));
    // Only a change from unselected to selected is a pick; focus moves and deselections are passed
    // over.
    case LVN_ITEMCHANGED: {
        const auto &change = reinterpret_cast<NMLISTVIEW &>(header);
        // A call picked by hand marks its lines; one the pane selects does not.
        if (header.idFrom == kCallsTable && !m_linking && change.iItem >= 0 &&
            std::size_t(change.iItem) < m_table.rows() && (change.uNewState & LVIS_SELECTED) &&
            !(change.uOldState & LVIS_SELECTED)) {
            // Must come before markedCall() is read below, as the call marked here is the one
            // reported.
            m_table.pick(std::size_t(change.iItem));
            ::InvalidateRect(m_parent.control(kCallsTable), nullptr, FALSE);
            if (m_picked)
                m_picked(*m_table.markedCall());
        }
        return 0;
    }
    default:
        return 0;
    }
}

void CallsPane::markCall(std::optional<std::size_t> call)
{
    m_table.mark(call);
    const HWND table = m_parent.control(kCallsTable);
    // The list view sends LVN_ITEMCHANGED while the calls below run, so the flag stays up until
    // the selection is finished.
    m_linking = true;
    ListView_SetItemState(table, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (call) {
        // A call the filter hides has no row, so nothing is selected or scrolled to.
        if (const std::optional<std::size_t> item = m_table.rowOf(*call)) {
            ListView_SetItemState(table, int(*item), LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            ListView_EnsureVisible(table, int(*item), FALSE);
        }
    }
    m_linking = false;
    ::InvalidateRect(table, nullptr, FALSE);
}

void CallsPane::displayInfo(NMLVDISPINFOW &info)
{
    LVITEMW &item = info.item;
    if (!(item.mask & LVIF_TEXT) || m_table.calls() == nullptr || item.iItem < 0)
        return;
    const std::size_t row = std::size_t(item.iItem), column = std::size_t(item.iSubItem);
    std::string text;
    if (info.hdr.idFrom == kCallsTable && row < m_table.rows())
        text = m_table.cell(row, design::calls.columns[column].id);
    else if (info.hdr.idFrom == kSummaryTable)
        text = m_summary.cell(row, design::calls.summary[column].id);
    m_displayText = wide(text);
    // Copies at most cchTextMax - 1 characters and a terminator, so longer text is cut to the
    // control's buffer.
    lstrcpynW(item.pszText, m_displayText.c_str(), item.cchTextMax);
}

LRESULT CallsPane::customDraw(NMLVCUSTOMDRAW &draw) const
{
    if (draw.nmcd.hdr.idFrom != kCallsTable)
        return CDRF_DODEFAULT;
    // Without this answer the control would not ask again for each item, and the row colours below
    // would not be set.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || m_table.calls() == nullptr)
        return CDRF_DODEFAULT;
    const std::size_t row = draw.nmcd.dwItemSpec;
    if (row >= m_table.rows())
        return CDRF_DODEFAULT;
    // Tone sets the text colour and marking the background, so a marked call keeps its tone.
    if (const std::optional<design::Colour> tone = design::callColour(m_table.tone(row)))
        draw.clrText = colour(*tone);
    if (m_table.marked(row))
        draw.clrTextBk = colour(design::calls.marked);
    return CDRF_NEWFONT;
}

}  // namespace impressora::win32
