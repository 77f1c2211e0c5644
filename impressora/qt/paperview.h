// The paper pane: the tape as a roll, only the lines in view painted. What
// it shows, follows and selects is the roll screen's; this turns Qt's
// events into its calls and paints what it lists.
#pragma once

#include <QAbstractScrollArea>

#include <cstddef>
#include <optional>
#include <vector>

#include "paperpainter.h"
#include "rollscreen.h"
#include "tape.h"

namespace impressora::qt {

class PaperView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PaperView(QWidget *parent = nullptr);

    // nullptr: no tape (a journal alone).
    void setTape(const Tape *tape);
    // The tape grew, or (`restarted`) started again.
    void tapeChanged(bool restarted = false);

    bool following() const { return m_screen.following(); }
    RollStatus status() const { return m_screen.status(); }
    void follow();  // to the newest line, following again

    std::optional<std::size_t> selectedLine() const { return m_screen.selected(); }
    void selectLine(std::size_t line);  // as a click on it does
    // Marks the lines and brings them into view, unless the selected line
    // is one of them.
    void markLines(std::size_t first, std::size_t count);
    // Where the power went: the lines printed before each cut.
    void setPowerCuts(std::vector<std::size_t> cuts);
    const std::vector<std::size_t> &powerCuts() const { return m_screen.marks().powerCuts; }
    void showLine(std::size_t line);
    // Where line `line` stands in the viewport now.
    QRect lineRect(std::size_t line) const;

    const PaperLook &look() const { return m_look; }

signals:
    void lineSelected(std::size_t line);
    void followingChanged(bool following);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Carries out what a call on the screen changed.
    void apply(unsigned change);
    void scrolled(int value);
    int stripX() const;

    PaperLook m_look;
    RollScreen m_screen;
    bool m_showing = false;  // the scroll bar set from the screen, not by the reader
};

}  // namespace impressora::qt
