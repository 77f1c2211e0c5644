// The paper pane: the roll and the line under it that tells whether it
// follows the printing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "panecontrols.h"
#include "paperview.h"

namespace viewer::win32 {

class PaperPane {
public:
    // `lineSelected`: a line picked on the roll.
    PaperPane(const PaneParent &parent, const Tape *tape, std::function<void()> lineSelected);
    static std::vector<ControlRow> rows();

    PaperView &roll() { return *m_roll; }
    const PaperView &roll() const { return *m_roll; }
    void setTape(const Tape *tape);
    void tapeChanged(bool restarted);
    void showStatus();
    // WM_COMMAND from a control of the window: true if it was the pane's.
    bool command(int id, WORD code);
    // WM_NOTIFY from a control of the window: its answer if it was the pane's.
    std::optional<LRESULT> notify(NMHDR &header);

private:
    PaneParent m_parent;
    const Tape *m_tape;
    std::unique_ptr<PaperView> m_roll;
    std::function<void()> m_lineSelected;
};

}  // namespace viewer::win32
