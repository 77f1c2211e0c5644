/*
 * Paints one band of the roll on a device context with GDI. drawRoll covers the area with the desk
 * colour, then lays down the pieces of paper, the lines and last the power cuts, so what comes
 * later covers what came before. The rows in a band count from the band's own top, so the same
 * code serves a window and a bitmap that holds a slice of the roll. paperFont and rollLook come
 * first: they give the font and the measures that the drawing works from.
 */
#include "rolldrawing.h"

#include <algorithm>

#include "powercut.h"
#include "utf16_win32.h"

namespace impressora::win32 {
namespace {

// With ETO_OPAQUE and a count of zero characters, ExtTextOutW only paints the rectangle in the
// background colour, so no brush has to be made and freed. The background colour stays changed
// afterwards.
void fill(HDC dc, const RECT &rect, design::Colour rgb)
{
    ::SetBkColor(dc, colour(rgb));
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, L"", 0, nullptr);
}

// A piece may reach far beyond the band, and its 64-bit row must not wrap when made an int. With a
// height of 512, row 5000000000 becomes 513 and row -70 becomes -1, both just out of sight.
int clampedRow(std::int64_t y, int height)
{
    return int(std::clamp<std::int64_t>(y, -1, std::int64_t(height) + 1));
}

// A dashed rule across the strip, its words on the paper where the core
// found room for them.
void drawPowerCut(HDC dc, const RollLook &look, const PowerCutMark &mark, int left)
{
    const std::int64_t rule = mark.rule;
    const HPEN pen = ::CreatePen(PS_DASH, 1, colour(design::paper.powerCut));
    // The old pen is kept because a pen still selected in a device context must not be deleted.
    const HGDIOBJ oldPen = ::SelectObject(dc, pen);
    ::SetBkMode(dc, TRANSPARENT);
    ::MoveToEx(dc, left, int(rule), nullptr);
    ::LineTo(dc, left + look.stripWidth(), int(rule));
    ::SetBkMode(dc, OPAQUE);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    if (!mark.textTop)
        return;
    const std::wstring words = fiscal::os::win32::wide(design::paper.powerCutText);
    const int x = left + look.metrics.margin + int(mark.textColumn) * look.charWidth;
    const int y = int(*mark.textTop);
    // Two columns wider than the words, which start one column in, so a blank column interrupts
    // the rule on either side: 10 columns of 8 pixels give a box 96 wide.
    const RECT box{x, y, x + int(paperColumns(design::paper.powerCutText) + 2) * look.charWidth,
                   y + look.metrics.lineHeight};
    ::SetBkColor(dc, colour(design::paper.strip));
    ::SetTextColor(dc, colour(design::paper.powerCut));
    ::ExtTextOutW(dc, x + look.charWidth, y, ETO_OPAQUE | ETO_CLIPPED, &box, words.c_str(),
                  UINT(words.size()), nullptr);
}

}  // namespace

HFONT paperFont(int dpi)
{
    const design::Font &font = design::paper.font;
    // The height is designed for 96 dpi: at 144 it grows by half. The caller owns the font, as
    // RollLook only holds the handle and frees nothing.
    return ::CreateFontW(MulDiv(font.height, dpi, 96), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                         FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN,
                         fiscal::os::win32::wide(font.face).c_str());
}

RollLook rollLook(HDC dc, HFONT font, int dpi)
{
    RollLook look;
    look.font = font;
    // The font is selected just long enough to be measured; the context gets its former font back.
    const HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    look.charWidth = metrics.tmAveCharWidth;
    look.metrics = design::paperMetrics(metrics.tmHeight, dpi);
    return look;
}

void drawRoll(HDC dc, const RollLook &look, const RollBand &band, int width, int height)
{
    fill(dc, {0, 0, width, height}, design::paper.desk);
    const HGDIOBJ oldFont = ::SelectObject(dc, look.font);
    const int left = stripLeft(width, look.stripWidth());
    if (band.empty) {
        ::SetBkColor(dc, colour(design::paper.desk));
        ::SetTextColor(dc, colour(design::paper.strip));
        RECT all{0, 0, width, height};
        ::DrawTextW(dc, fiscal::os::win32::wide(design::paper.empty).c_str(), -1, &all,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(dc, oldFont);
        return;
    }
    for (const RollBand::Piece &piece : band.pieces)
        fill(dc, {left, clampedRow(piece.top, height), left + look.stripWidth(), clampedRow(piece.bottom, height)},
             design::paper.strip);
    ::SetTextColor(dc, colour(design::paper.ink));
    for (const RollBand::Line &line : band.lines) {
        ::SetBkColor(dc, colour(design::paperTone(line.tone)));
        const int y = int(line.top);
        // The row spans the whole strip, so ETO_OPAQUE paints the line's tone from edge to edge,
        // margins included, and ETO_CLIPPED cuts text too long for the paper.
        const RECT row{left, y, left + look.stripWidth(), y + look.metrics.lineHeight};
        const std::wstring text = fiscal::os::win32::wide(line.text);
        ::ExtTextOutW(dc, left + look.metrics.margin, y, ETO_OPAQUE | ETO_CLIPPED, &row, text.c_str(),
                      UINT(text.size()), nullptr);
    }
    // After the lines, whose opaque rows would otherwise paint over the rule and its words.
    for (const PowerCutMark &cut : band.cuts)
        drawPowerCut(dc, look, cut, left);
    ::SelectObject(dc, oldFont);
}

}  // namespace impressora::win32
