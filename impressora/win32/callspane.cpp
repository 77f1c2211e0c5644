#include "callspane.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "controlids.h"
#include "rolldrawing.h"
#include "utf16_win32.h"

namespace viewer::win32 {
namespace {

using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;

// "12,3 ms", as the core writes durations.
std::string milliseconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", value);
    std::string result = text;
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

std::int64_t timeOfDayMs()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return ((now.wHour * 60 + now.wMinute) * 60 + now.wSecond) * 1000LL + now.wMilliseconds;
}

}  // namespace

std::vector<ControlRow> CallsPane::rows()
{
    using look::PaneId;
    const look::Calls &design = look::calls;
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

CallsPane::CallsPane(const PaneParent &parent, std::function<void(std::size_t call)> callPicked)
    : m_parent(parent), m_callPicked(std::move(callPicked))
{
    createControls(parent, rows());
    const Layout layout(parent.dpi);
    std::vector<std::pair<std::string, int>> columns;
    for (const look::CallColumnRow &c : look::calls.columns)
        columns.emplace_back(c.title, c.width);
    addColumns(parent.control(kCallsTable), columns, layout);
    columns.clear();
    for (const look::SummaryColumnRow &c : look::calls.summary)
        columns.emplace_back(c.title, c.width);
    addColumns(parent.control(kSummaryTable), columns, layout);
}

void CallsPane::setCalls(const Calls *calls)
{
    m_calls = calls;
    m_rowCache.reset();
    m_markedCall.reset();
    m_functions.clear();
    const HWND filter = m_parent.control(kFunctionFilter);
    ::SendMessageW(filter, CB_RESETCONTENT, 0, 0);
    ::SendMessageW(filter, CB_ADDSTRING, 0, LPARAM(wide(look::calls.everyFunction).c_str()));
    ::SendMessageW(filter, CB_SETCURSEL, 0, 0);
    m_filter = {};
    ::SendMessageW(m_parent.control(kFailuresOnly), BM_SETCHECK, BST_UNCHECKED, 0);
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
    const Calls &calls = *m_calls;
    m_rowCache.reset();
    const HWND filter = m_parent.control(kFunctionFilter);
    const std::vector<std::string> functions = calls.functions();
    if (restarted && m_functions.size() > functions.size()) {
        m_functions.clear();
        while (::SendMessageW(filter, CB_GETCOUNT, 0, 0) > 1)
            ::SendMessageW(filter, CB_DELETESTRING, 1, 0);
    }
    for (std::size_t i = m_functions.size(); i < functions.size(); ++i) {
        m_functions.push_back(wide(functions[i]));
        ::SendMessageW(filter, CB_ADDSTRING, 0, LPARAM(m_functions.back().c_str()));
    }
    if (filtered())
        m_filtered = calls.filtered(m_filter);
    const HWND table = m_parent.control(kCallsTable);
    const int before = ListView_GetItemCount(table);
    const bool atEnd = before == 0 ||
                       ListView_GetTopIndex(table) + ListView_GetCountPerPage(table) >= before;
    const int count = int(filtered() ? m_filtered.size() : calls.count());
    ListView_SetItemCountEx(table, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    ::InvalidateRect(table, nullptr, FALSE);
    if (atEnd && count > 0)
        ListView_EnsureVisible(table, count - 1, FALSE);  // follows the journal

    m_summary = calls.summary();
    const HWND summary = m_parent.control(kSummaryTable);
    ListView_SetItemCountEx(summary, int(m_summary.size()), LVSICF_NOSCROLL);
    ::InvalidateRect(summary, nullptr, FALSE);
    fitColumns();
}

void CallsPane::filterChanged()
{
    const int chosen = int(::SendMessageW(m_parent.control(kFunctionFilter), CB_GETCURSEL, 0, 0));
    m_filter.function = chosen > 0 && std::size_t(chosen) <= m_functions.size()
                            ? narrow(m_functions[chosen - 1]) : std::string();
    m_filter.failuresOnly =
        ::SendMessageW(m_parent.control(kFailuresOnly), BM_GETCHECK, 0, 0) == BST_CHECKED;
    ListView_SetItemState(m_parent.control(kCallsTable), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    show(false);
}

std::size_t CallsPane::callOfItem(int item) const
{
    return filtered() ? m_filtered.at(std::size_t(item)) : std::size_t(item);
}

std::optional<int> CallsPane::itemOfCall(std::size_t call) const
{
    if (!filtered())
        return call < m_calls->count() ? std::optional(int(call)) : std::nullopt;
    const auto at = std::lower_bound(m_filtered.begin(), m_filtered.end(), call);
    if (at == m_filtered.end() || *at != call)
        return std::nullopt;
    return int(at - m_filtered.begin());
}

const CallRow &CallsPane::callRow(std::size_t call) const
{
    if (!m_rowCache || m_rowCache->first != call || m_rowCache->second.running)
        m_rowCache.emplace(call, m_calls->row(call, timeOfDayMs()));
    return m_rowCache->second;
}

void CallsPane::markCall(std::optional<std::size_t> call)
{
    m_markedCall = call;
    const HWND table = m_parent.control(kCallsTable);
    m_linking = true;
    ListView_SetItemState(table, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (m_markedCall) {
        if (const auto item = itemOfCall(*m_markedCall)) {
            ListView_SetItemState(table, *item, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            ListView_EnsureVisible(table, *item, FALSE);
        }
    }
    m_linking = false;
    ::InvalidateRect(table, nullptr, FALSE);
}

std::optional<std::size_t> CallsPane::picked(int item)
{
    if (m_linking)
        return std::nullopt;
    m_markedCall = callOfItem(item);
    return m_markedCall;
}

void CallsPane::displayInfo(NMLVDISPINFOW &info)
{
    LVITEMW &item = info.item;
    if (!(item.mask & LVIF_TEXT) || m_calls == nullptr)
        return;
    std::string text;
    const std::size_t row = std::size_t(item.iItem);
    if (info.hdr.idFrom == kCallsTable) {
        const CallRow &call = callRow(callOfItem(item.iItem));
        switch (look::calls.columns[std::size_t(item.iSubItem)].id) {
        case look::CallColumn::Time: text = call.time; break;
        case look::CallColumn::Function: text = call.function; break;
        case look::CallColumn::Arguments: text = call.arguments; break;
        case look::CallColumn::Answer: text = call.answer; break;
        case look::CallColumn::Duration: text = call.duration; break;
        case look::CallColumn::Notes: text = call.notes; break;
        }
    } else if (row < m_summary.size()) {
        const auto &figures = m_summary[row];
        const bool timed = figures.timed > 0;
        switch (look::calls.summary[std::size_t(item.iSubItem)].id) {
        case look::SummaryColumn::Function: text = figures.function; break;
        case look::SummaryColumn::Calls: text = std::to_string(figures.calls); break;
        case look::SummaryColumn::Failures: text = std::to_string(figures.failures); break;
        case look::SummaryColumn::Shortest: text = timed ? milliseconds(figures.shortest) : ""; break;
        case look::SummaryColumn::Median: text = timed ? milliseconds(figures.median) : ""; break;
        case look::SummaryColumn::Longest: text = timed ? milliseconds(figures.longest) : ""; break;
        }
    }
    m_displayText = wide(text);
    lstrcpynW(item.pszText, m_displayText.c_str(), item.cchTextMax);
}

LRESULT CallsPane::customDraw(NMLVCUSTOMDRAW &draw) const
{
    if (draw.nmcd.hdr.idFrom != kCallsTable)
        return CDRF_DODEFAULT;
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || m_calls == nullptr)
        return CDRF_DODEFAULT;
    const std::size_t item = draw.nmcd.dwItemSpec;
    if (item >= (filtered() ? m_filtered.size() : m_calls->count()))
        return CDRF_DODEFAULT;
    const std::size_t call = callOfItem(int(item));
    const CallRow &row = callRow(call);
    if (row.running)
        draw.clrText = colour(look::calls.running);
    else if (row.failed)
        draw.clrText = colour(look::calls.failed);
    else if (row.slow)
        draw.clrText = colour(look::calls.slow);
    if (m_markedCall == call)
        draw.clrTextBk = colour(look::calls.marked);
    return CDRF_NEWFONT;
}

bool CallsPane::command(int id, WORD code)
{
    if (id != kFunctionFilter && id != kFailuresOnly)
        return false;
    if ((id == kFunctionFilter && code == CBN_SELCHANGE) || (id == kFailuresOnly && code == BN_CLICKED))
        filterChanged();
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
    case LVN_ITEMCHANGED: {
        const auto &change = reinterpret_cast<NMLISTVIEW &>(header);
        if (header.idFrom == kCallsTable && (change.uNewState & LVIS_SELECTED) &&
            !(change.uOldState & LVIS_SELECTED))
            if (const std::optional<std::size_t> call = picked(change.iItem))
                m_callPicked(*call);
        return 0;
    }
    default:
        return 0;
    }
}

}  // namespace viewer::win32
