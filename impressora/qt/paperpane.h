// The paper pane: the roll and the line under it that tells whether it
// follows the printing.
#pragma once

#include "tape.h"

class QGroupBox;
class QLabel;

namespace viewer::qt {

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
    void tapeChanged();
    void showStatus();

private:
    const Tape *m_tape = nullptr;
    PaperView *m_roll;
    QLabel *m_status;
};

}  // namespace viewer::qt
