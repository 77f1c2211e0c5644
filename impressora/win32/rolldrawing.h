// The roll as it is drawn, on the screen and in a saved picture: line
// places (each document a piece of paper, a gap of desk between two) and
// the drawing of the lines that fall in a band of it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "tape.h"
#include "viewerdesign.h"

namespace viewer::win32 {

inline COLORREF colour(look::Colour rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

struct RollLook {
    HFONT font = nullptr;
    int lineHeight = 16, charWidth = 8, margin = 12, gap = 16;
    int stripWidth() const { return look::paper.columns * charWidth + 2 * margin; }
};

// The lines [first, first + count) of a tape, as one roll to draw.
class Roll {
public:
    Roll(const Tape &tape, const RollLook &look, std::size_t first, std::size_t count)
        : m_tape(tape), m_look(look), m_first(first), m_count(count)
    {
    }
    std::int64_t lineTop(std::size_t line) const;
    // The line at pixel `y`, or the nearest one; count() when there are none.
    std::size_t lineAt(std::int64_t y) const;
    std::int64_t height() const;
    std::size_t first() const { return m_first; }
    std::size_t count() const { return m_count; }
    const RollLook &look() const { return m_look; }

    struct Highlight {
        std::size_t selected = SIZE_MAX;
        std::size_t markFirst = 0, markCount = 0;
    };
    // Draws the band from content pixel `top`, `width` by `height`, on `dc`.
    void draw(HDC dc, std::int64_t top, int width, int height, const Highlight &highlight) const;

private:
    std::int64_t pieceOf(std::size_t line) const;

    const Tape &m_tape;
    const RollLook &m_look;
    std::size_t m_first, m_count;
};

// The paper's font and metrics for `dc` at `dpi`.
RollLook rollLook(HDC dc, HFONT font, int dpi);
HFONT paperFont(int dpi);

}  // namespace viewer::win32
