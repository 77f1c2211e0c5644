// The fiscal memory pane: the memory's rows in a list view that asks for
// each cell's text as it shows it, changed values marked, and what could
// not be read beneath.
#pragma once

#include <string>
#include <vector>

#include "memoryview.h"
#include "panecontrols.h"

namespace viewer::win32 {

class MemoryPane {
public:
    explicit MemoryPane(const PaneParent &parent);
    static std::vector<ControlRow> rows();

    void setMemory(const MemoryView *memory)
    {
        m_memory = memory;
        m_fit.forget();
    }
    void show();
    // The columns fitted to what they show (after a resize too).
    void fitColumns();
    // The table's LVN_GETDISPINFO and NM_CUSTOMDRAW.
    void displayInfo(NMLVDISPINFOW &info);
    LRESULT customDraw(NMLVCUSTOMDRAW &draw) const;

private:
    PaneParent m_parent;
    const MemoryView *m_memory = nullptr;
    std::wstring m_displayText;  // what LVN_GETDISPINFO points at
    ColumnFit m_fit{look::memory.columns};
};

}  // namespace viewer::win32
