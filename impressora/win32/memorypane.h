// The fiscal memory pane: the memory's rows in a list view that asks for
// each cell's text as it shows it, changed values marked, and what could
// not be read beneath; then the saved states: one saved under a name, one
// restored (after a box asks), and what that answered.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "memorytable.h"
#include "panecontrols.h"
#include "snapshotscreen.h"

namespace impressora::win32 {

class MemoryPane {
public:
    explicit MemoryPane(const PaneParent &parent);
    static std::vector<ControlRow> rows();

    void setMemory(const MemoryView *memory)
    {
        m_table.setMemory(memory);
        m_fit.forget();
    }
    // nullptr: none.
    void setSnapshots(SnapshotList *snapshots);
    void show();
    // The columns fitted to what they show (after a resize too).
    void fitColumns();
    // WM_COMMAND from a control of the window: true if it was the pane's.
    bool command(int id, WORD code);
    // WM_NOTIFY from a control of the window: a value if it was the pane's.
    std::optional<LRESULT> notify(NMHDR &header);

private:
    // The table's LVN_GETDISPINFO and NM_CUSTOMDRAW.
    void displayInfo(NMLVDISPINFOW &info);
    LRESULT customDraw(NMLVCUSTOMDRAW &draw) const;
    void showSnapshots();
    void save();
    void restore();

    PaneParent m_parent;
    MemoryTable m_table;
    SnapshotScreen m_saved;
    std::wstring m_displayText;  // what LVN_GETDISPINFO points at
    ColumnFit m_fit{design::memory.columns};
};

}  // namespace impressora::win32
