// The paper pane's roll: the tape drawn as paper, 48 monospace columns on
// a white strip, each document a piece of its own, only the lines in view
// drawn. It follows the printing until scrolled up; End, or scrolling back
// to the bottom, resumes. A click selects a line; the lines a call printed
// can be marked. Tells its parent through WM_COMMAND (kSelected, kFollowing).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rolldrawing.h"
#include "tape.h"

namespace viewer::win32 {

class PaperView {
public:
    // Notification codes sent to the parent in WM_COMMAND.
    enum Notification : WORD { kSelected = 1, kFollowing = 2 };
    static constexpr std::size_t kNone = SIZE_MAX;

    PaperView(HINSTANCE instance, HWND parent, int id, const Tape *tape, int dpi);
    ~PaperView();
    PaperView(const PaperView &) = delete;
    PaperView &operator=(const PaperView &) = delete;

    HWND handle() const { return m_hwnd; }
    // Another printer's tape.
    void setTape(const Tape *tape);
    // The tape changed (lines appended, or started anew).
    void tapeChanged(bool restarted);
    bool following() const { return m_following; }
    void follow();

    std::size_t selectedLine() const { return m_selected; }
    // Marks [first, first + count) and shows it (pausing the following).
    void mark(std::size_t first, std::size_t count);
    void select(std::size_t line);
    // Where the power went: the lines printed before each cut.
    void setPowerCuts(std::vector<std::size_t> cuts);

    // How the roll is drawn, for drawing it elsewhere (a picture).
    const RollLook &rollLook() const { return m_look; }

    // Its window procedure's handler.
    LRESULT message(HWND, UINT, WPARAM, LPARAM);

private:
    void onPaint();
    void onSize();
    void onScroll(WORD request);
    void onWheel(short delta);
    void onKey(WPARAM key);
    void onClick(int y);

    RollLayout layout() const { return RollLayout(*m_tape, m_look.metrics); }
    int viewHeight() const;
    std::int64_t bottom() const;
    void scrollTo(std::int64_t top);
    void updateScrollBar();
    void notify(Notification what);

    HWND m_hwnd = nullptr;
    const Tape *m_tape;
    HFONT m_font = nullptr;
    RollLook m_look;
    std::int64_t m_top = 0;  // the content's pixel at the top of the view
    bool m_following = true;
    std::size_t m_selected = kNone;
    std::size_t m_markFirst = 0, m_markCount = 0;
    std::vector<std::size_t> m_powerCuts;
};

}  // namespace viewer::win32
