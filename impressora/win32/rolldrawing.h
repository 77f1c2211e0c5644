// The roll drawn with GDI, on the screen and in a saved picture: each
// document a white piece of paper where the shared RollLayout puts it,
// only the lines that fall in the band asked for.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "rolllayout.h"
#include "tape.h"
#include "viewerdesign.h"

namespace viewer::win32 {

inline COLORREF colour(look::Colour rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

struct RollLook {
    HFONT font = nullptr;
    int charWidth = 8;
    RollMetrics metrics;
    int textMargin = 12;  // paper to text, either side
    int stripWidth() const { return look::paper.columns * charWidth + 2 * textMargin; }
};

// The paper's font, and its metrics for `dc`, at `dpi`.
HFONT paperFont(int dpi);
RollLook rollLook(HDC dc, HFONT font, int dpi);

struct Highlight {
    std::size_t selected = SIZE_MAX;
    std::size_t markFirst = 0, markCount = 0;
    std::span<const std::size_t> powerCuts;  // the lines printed before each cut
};

// Draws pixel rows [top, top + height) of the roll on `dc`, `width` wide,
// the paper in the middle.
void drawRoll(HDC dc, const Tape &tape, const RollLayout &layout, const RollLook &look,
              std::int64_t top, int width, int height, const Highlight &highlight);

}  // namespace viewer::win32
