// The conditions pane: the printer's switches and its slowness, written to
// the control file as they change; the file's lines with their states in a
// list view that asks for each cell's text, a line typed or picked from
// the common ones added, the selected one removed; and a note of where
// they went (or why they could not be written).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conditionsscreen.h"
#include "panecontrols.h"
#include "session.h"

namespace impressora::win32 {

class ConditionsPane {
public:
    explicit ConditionsPane(const PaneParent &parent);
    static std::vector<ControlRow> rows();

    // Another printer: the switches usable only where it has a control file.
    void setPrinter(Session *printer);
    void show();
    // The calls changed: the common lines follow the face they are made through.
    void offerCommonLines();
    // WM_COMMAND from a control of the window: true if it was the pane's.
    bool command(int id, WORD code);
    // WM_NOTIFY from a control of the window: a value if it was the pane's.
    std::optional<LRESULT> notify(NMHDR &header);
    // WM_VSCROLL from `control`: true if it was the slowness's arrows.
    bool scrolled(HWND control);
    // The field was placed (and shown or hidden): its arrows follow.
    void placed(bool shown);
    // The lines' columns fitted to what they show (after a resize too).
    void fitColumns();

private:
    // The lines table's LVN_GETDISPINFO and NM_CUSTOMDRAW.
    void displayInfo(NMLVDISPINFOW &info);
    LRESULT customDraw(NMLVCUSTOMDRAW &draw) const;
    void showNote();
    void switched(std::size_t index);
    void slowChanged();
    void add();
    void remove();
    void picked();

    PaneParent m_parent;
    ConditionsScreen m_screen;
    std::wstring m_displayText;  // what LVN_GETDISPINFO points at
    ColumnFit m_fit{design::conditions.lineColumns};
};

}  // namespace impressora::win32
