// The calls pane: the journal's calls in a list view that asks for each
// cell's text as it shows it (following the journal while at its end),
// filtered by function or to failures, coloured by outcome, the call that
// printed the selected line marked; and each function's figures beneath.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calls.h"
#include "panecontrols.h"

namespace viewer::win32 {

class CallsPane {
public:
    // `callPicked`: a call picked in the table.
    CallsPane(const PaneParent &parent, std::function<void(std::size_t call)> callPicked);
    static std::vector<ControlRow> rows();

    // Another printer's calls: no filter, no function known yet.
    void setCalls(const Calls *calls);
    void show(bool restarted);
    void filterChanged();
    // Selects and marks the call (none: clears the selection).
    void markCall(std::optional<std::size_t> call);
    // The call the table's item shows; none while the pane itself selects.
    std::optional<std::size_t> picked(int item);
    // LVN_GETDISPINFO and NM_CUSTOMDRAW of the calls and the summary tables.
    void displayInfo(NMLVDISPINFOW &info);
    LRESULT customDraw(NMLVCUSTOMDRAW &draw) const;
    // Both tables' columns fitted to what they show (after a resize too).
    void fitColumns();
    // WM_COMMAND from a control of the window: true if it was the pane's.
    bool command(int id, WORD code);
    // WM_NOTIFY from a control of the window: its answer if it was the pane's.
    std::optional<LRESULT> notify(NMHDR &header);

private:
    bool filtered() const { return !m_filter.function.empty() || m_filter.failuresOnly; }
    std::size_t callOfItem(int item) const;
    std::optional<int> itemOfCall(std::size_t call) const;
    const CallRow &callRow(std::size_t call) const;

    PaneParent m_parent;
    const Calls *m_calls = nullptr;
    std::vector<std::wstring> m_functions;  // the filter's items after "every function"
    CallFilter m_filter;
    std::vector<std::size_t> m_filtered;     // the shown calls while a filter is on
    std::vector<fiscal::journal::FunctionFigures> m_summary;
    std::optional<std::size_t> m_markedCall;  // the call that printed the selected line
    bool m_linking = false;                  // a selection made by the link itself
    mutable std::optional<std::pair<std::size_t, CallRow>> m_rowCache;
    std::wstring m_displayText;              // what LVN_GETDISPINFO points at
    ColumnFit m_callsFit{look::calls.columns};
    ColumnFit m_summaryFit{look::calls.summary};
    std::function<void(std::size_t call)> m_callPicked;
};

}  // namespace viewer::win32
