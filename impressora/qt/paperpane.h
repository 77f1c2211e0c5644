// The paper pane: the roll and the line under it that tells whether it
// follows the printing.
#pragma once

#include "tape.h"

class QGroupBox;
class QLabel;

namespace impressora::qt {

class PaperView;

class PaperPane {
public:
    explicit PaperPane(QGroupBox &box);
    PaperPane(const PaperPane &) = delete;
    PaperPane &operator=(const PaperPane &) = delete;

    PaperView &roll() { return *m_roll; }
    const PaperView &roll() const { return *m_roll; }
    QLabel &status() { return *m_status; }

    // nullptr: no tape (a journal alone).
    void setTape(const Tape *tape);
    // The tape grew, or (`restarted`) started again.
    void tapeChanged(bool restarted);
    void showStatus();

private:
    PaperView *m_roll;
    QLabel *m_status;
};

}  // namespace impressora::qt
