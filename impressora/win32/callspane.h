// The calls pane: the core's calls table in a list view that asks for each
// cell's text and tone as it shows it (following the journal while at its
// end), filtered by function or to failures, the call that printed the
// selected line marked; and each function's figures beneath.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "callstable.h"
#include "panecontrols.h"

namespace impressora::win32 {

class CallsPane {
public:
    // `picked`: a call picked in the table, its lines to mark.
    CallsPane(const PaneParent &parent, std::function<void(std::size_t)> picked);
    static std::vector<ControlRow> rows();

    // Another printer's calls: no filter, no function known yet.
    void setCalls(const Calls *calls);
    void show(bool restarted);
    // Selects and marks the call (none: clears the selection).
    void markCall(std::optional<std::size_t> call);
    // Calls running: shown again every CallsTable::kRunningTick.
    bool ticking() const { return m_table.ticking(); }
    // WM_COMMAND from a control of the window: true if it was the pane's.
    bool command(int id, WORD code);
    // WM_NOTIFY from a control of the window: the answer if it was the pane's.
    std::optional<LRESULT> notify(NMHDR &header);
    // Both tables' columns fitted to what they show (after a resize too).
    void fitColumns();

private:
    void showChange(const CallsChange &change);
    void showFunctions(std::size_t kept);
    void displayInfo(NMLVDISPINFOW &info);
    LRESULT customDraw(NMLVCUSTOMDRAW &draw) const;

    PaneParent m_parent;
    std::function<void(std::size_t)> m_picked;
    CallsTable m_table;
    SummaryTable m_summary;
    bool m_linking = false;                  // a selection made by the pane itself
    std::wstring m_displayText;              // what LVN_GETDISPINFO points at
    ColumnFit m_callsFit{design::calls.columns};
    ColumnFit m_summaryFit{design::calls.summary};
};

}  // namespace impressora::win32
