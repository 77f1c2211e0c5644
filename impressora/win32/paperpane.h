// The paper pane: the roll and the line under it that tells whether it
// follows the printing.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "panecontrols.h"
#include "paperview.h"

namespace impressora::win32 {

class PaperPane {
public:
    // `picked`: told of a line picked on the paper (a click, a key).
    PaperPane(const PaneParent &parent, const Tape *tape, std::function<void(std::size_t line)> picked);
    static std::vector<ControlRow> rows();

    PaperView &roll() { return *m_roll; }
    const PaperView &roll() const { return *m_roll; }
    void setTape(const Tape *tape);
    void tapeChanged(bool restarted);
    void showStatus();

    // WM_COMMAND from its controls (the roll's kSelected, kFollowing): true if it was its own.
    bool command(int id, WORD code);
    // WM_NOTIFY: none of its controls sends one.
    std::optional<LRESULT> notify(NMHDR &header);

private:
    PaneParent m_parent;
    std::unique_ptr<PaperView> m_roll;
    std::function<void(std::size_t)> m_picked;
};

}  // namespace impressora::win32
