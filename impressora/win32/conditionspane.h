// The conditions pane: the printer's switches and its slowness, written to
// the control file as they change, and a note of where they went (or why
// they could not be written).
#pragma once

#include <string>
#include <vector>

#include "panecontrols.h"
#include "printerview.h"

namespace viewer::win32 {

class ConditionsPane {
public:
    explicit ConditionsPane(const PaneParent &parent);
    static std::vector<ControlRow> rows();

    // Another printer: the switches usable only where it has a control file.
    void setPrinter(PrinterView *printer);
    void show();
    // WM_COMMAND from a control of the window: true if it was the pane's.
    bool command(int id, WORD code);
    // The arrows moved the slowness.
    void slowScrolled() { slowChanged(); }
    // The field was placed (and shown or hidden): its arrows follow.
    void placed(bool shown);

private:
    void showNote(const std::string &error);
    void switched(std::size_t index);
    void slowChanged();

    PaneParent m_parent;
    PrinterView *m_printer = nullptr;
};

}  // namespace viewer::win32
