// The paper pane's roll as a screen sees it, without a window: which rows
// are in view, whether it follows the printing, the selected and marked
// lines and the power cuts. Each window layer turns its events into these
// calls, carries out what they answer (scroll, notify) and paints
// drawn().
//
// It follows the printing while at the bottom; any scroll up pauses that,
// and arriving back at the bottom (End, a scroll) resumes it. A restarted
// tape is new paper: its selection and marks go and it follows again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "rollband.h"
#include "rolllayout.h"
#include "tape.h"

namespace impressora {

enum class RollStatus { Empty, Following, Paused };
enum class RollKey { Up, Down, PageUp, PageDown, Home, End };

class RollScreen {
public:
    // What a call changed, for the layer to carry out.
    enum Change : unsigned {
        kNothing = 0,
        kMoved = 1,      // the top row, or what is drawn
        kFollowing = 2,  // following() turned
        kSelected = 4,   // a line was picked (a click, a key): selected() tells which
    };
    static constexpr int kWheelNotch = 120;  // a wheel's click, as both window systems count it
    static constexpr int kWheelLines = 3;    // the lines a click scrolls

    RollScreen(RollMetrics metrics, RollText text) : m_metrics(metrics), m_text(text) {}

    // nullptr: no tape (a journal alone). Starts afresh, following.
    unsigned setTape(const Tape *tape);
    // The tape grew, or (`restarted`) began again.
    unsigned tapeChanged(bool restarted);
    unsigned setMetrics(RollMetrics metrics);
    unsigned resize(int viewHeight);

    unsigned scrollTo(std::int64_t top);
    unsigned scrollLines(int lines);
    unsigned scrollPages(int pages);
    unsigned wheel(int delta);  // kWheelNotch a click away from the reader
    unsigned follow();          // to the newest line, following again
    // Up and Down move the selection while there is one and it can move,
    // else scroll a line; the others scroll.
    unsigned key(RollKey key);
    // A click `y` rows below the view's top: selects the line there, if any.
    unsigned click(std::int64_t y);
    // Selects `line` where it stands (a click's choice).
    unsigned pick(std::size_t line);
    // Selects `line` and scrolls the least that brings it into view.
    unsigned select(std::size_t line);
    // Marks [first, first + count) and brings it into view, unless the
    // selected line is one of them (the reader's own choice stays put).
    unsigned mark(std::size_t first, std::size_t count);
    // Lines [first, first + count) into view: whole and in the middle when
    // they fit, else from their first; nothing when already in view.
    unsigned reveal(std::size_t first, std::size_t count = 1);
    unsigned setPowerCuts(std::vector<std::size_t> cuts);

    bool following() const { return m_following; }
    RollStatus status() const;
    std::optional<std::size_t> selected() const { return m_marks.selected; }
    const RollMarks &marks() const { return m_marks; }
    const RollMetrics &metrics() const { return m_metrics; }
    const Tape *tape() const { return m_tape; }

    std::int64_t top() const { return m_top; }
    std::int64_t height() const;     // the whole roll's
    std::int64_t lowestTop() const;  // the top at the bottom
    int viewHeight() const { return m_viewHeight; }
    // Line `line`'s row in the view (negative above it).
    std::int64_t lineTop(std::size_t line) const;
    std::optional<std::size_t> lineAt(std::int64_t y) const;
    // What the view shows now.
    RollBand drawn() const;

private:
    RollLayout layout() const { return RollLayout(*m_tape, m_metrics); }
    bool hasLine(std::size_t line) const { return m_tape != nullptr && line < m_tape->lineCount(); }

    const Tape *m_tape = nullptr;
    RollMetrics m_metrics;
    RollText m_text;
    int m_viewHeight = 0;
    std::int64_t m_top = 0;  // the roll's row at the view's top
    bool m_following = true;
    RollMarks m_marks;
};

}  // namespace impressora
