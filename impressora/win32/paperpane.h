// The paper pane: the roll and the line under it that tells whether it
// follows the printing.
#pragma once

#include <memory>
#include <vector>

#include "panecontrols.h"
#include "paperview.h"

namespace viewer::win32 {

class PaperPane {
public:
    PaperPane(const PaneParent &parent, const Tape *tape);
    static std::vector<ControlRow> rows();

    PaperView &roll() { return *m_roll; }
    const PaperView &roll() const { return *m_roll; }
    void setTape(const Tape *tape);
    void tapeChanged(bool restarted);
    void showStatus();

private:
    PaneParent m_parent;
    const Tape *m_tape;
    std::unique_ptr<PaperView> m_roll;
};

}  // namespace viewer::win32
