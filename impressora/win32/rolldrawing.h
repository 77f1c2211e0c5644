// The roll drawn with GDI, on the screen and in a saved picture: a band
// as the roll's core lists it, its pieces of paper, lines and power cuts.
#pragma once

#include <windows.h>

#include "rollband.h"
#include "rolllayout.h"
#include "impressoradesign.h"

namespace impressora::win32 {

inline COLORREF colour(design::Colour rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

struct RollLook {
    HFONT font = nullptr;
    int charWidth = 8;
    RollMetrics metrics;  // its margin: paper to text, either side too
    int stripWidth() const { return design::paperStripWidth(charWidth, metrics); }
};

// The paper's font, and its metrics for `dc`, at `dpi`.
HFONT paperFont(int dpi);
RollLook rollLook(HDC dc, HFONT font, int dpi);

// Draws `band` on `dc`, `width` by `height`, the paper in the middle.
void drawRoll(HDC dc, const RollLook &look, const RollBand &band, int width, int height);

}  // namespace impressora::win32
