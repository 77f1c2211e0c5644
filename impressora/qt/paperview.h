// The paper pane: the tape as a roll, only the lines in view painted. It
// follows the printing at the bottom; scrolling up pauses that, End or
// scrolling back to the bottom resumes it.
#pragma once

#include <QAbstractScrollArea>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "paperpainter.h"
#include "rolllayout.h"
#include "tape.h"

namespace viewer::qt {

class PaperView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PaperView(QWidget *parent = nullptr);

    // nullptr: no tape (a journal alone).
    void setTape(const Tape *tape);
    // The tape grew or started again.
    void tapeChanged();

    bool following() const { return m_following; }
    void follow();  // to the newest line, following again

    std::optional<std::size_t> selectedLine() const { return m_marks.selected; }
    void selectLine(std::size_t line);  // as a click on it does
    void markLines(std::size_t first, std::size_t count);
    // Where the power went: the lines printed before each cut.
    void setPowerCuts(std::vector<std::size_t> cuts);
    const std::vector<std::size_t> &powerCuts() const { return m_marks.powerCuts; }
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

private:
    void updateRange();
    void scrolled(int value);
    int stripX() const;

    const Tape *m_tape = nullptr;
    PaperLook m_look;
    LineMarks m_marks;
    bool m_following = true;
    bool m_settingRange = false;
};

}  // namespace viewer::qt
