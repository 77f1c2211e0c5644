// The paper pane's roll: the tape drawn as paper, 48 monospace columns on
// a white strip, each document a piece of its own. What it shows, follows
// and selects is the roll screen's; this turns the window's messages into
// its calls and draws what it lists. Tells its parent through WM_COMMAND
// (kSelected, kFollowing).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rolldrawing.h"
#include "rollscreen.h"
#include "tape.h"

namespace impressora::win32 {

class PaperView {
public:
    // Notification codes sent to the parent in WM_COMMAND.
    enum Notification : WORD { kSelected = 1, kFollowing = 2 };
    static constexpr std::size_t kNone = SIZE_MAX;

    // Made at `at` in its parent, shown or not.
    PaperView(HINSTANCE instance, HWND parent, int id, RECT at, bool shown, const Tape *tape, int dpi);
    ~PaperView();
    PaperView(const PaperView &) = delete;
    PaperView &operator=(const PaperView &) = delete;

    HWND handle() const { return m_hwnd; }
    // Another printer's tape.
    void setTape(const Tape *tape);
    // The tape changed (lines appended, or started anew).
    void tapeChanged(bool restarted);
    bool following() const { return m_screen.following(); }
    RollStatus status() const { return m_screen.status(); }
    void follow();

    std::size_t selectedLine() const { return m_screen.selected().value_or(kNone); }
    // Marks [first, first + count) and shows it (pausing the following),
    // unless the selected line is one of them.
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
    unsigned onScroll(WORD request);
    unsigned onKey(WPARAM key);

    // Carries out what a call on the screen changed.
    void apply(unsigned change);
    void updateScrollBar();
    void notify(Notification what);

    HWND m_hwnd = nullptr;
    HFONT m_font = nullptr;
    RollLook m_look;
    RollScreen m_screen;
};

}  // namespace impressora::win32
