#include "rolldrawing.h"

#include <algorithm>

#include "powercut.h"
#include "utf16_win32.h"

namespace viewer::win32 {
namespace {

void fill(HDC dc, const RECT &rect, look::Colour rgb)
{
    ::SetBkColor(dc, colour(rgb));
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, L"", 0, nullptr);
}

int clampedRow(std::int64_t y, int height)
{
    return int(std::clamp<std::int64_t>(y, -1, std::int64_t(height) + 1));
}

// A dashed rule across the strip, its words on the paper where the core
// found room for them.
void drawPowerCut(HDC dc, const RollLook &look, const PowerCutMark &mark, std::int64_t top, int left,
                  int height)
{
    const std::int64_t rule = mark.rule - top;
    if (rule < -look.metrics.lineHeight || rule > height)
        return;
    const HPEN pen = ::CreatePen(PS_DASH, 1, colour(look::paper.powerCut));
    const HGDIOBJ oldPen = ::SelectObject(dc, pen);
    ::SetBkMode(dc, TRANSPARENT);
    ::MoveToEx(dc, left, int(rule), nullptr);
    ::LineTo(dc, left + look.stripWidth(), int(rule));
    ::SetBkMode(dc, OPAQUE);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    if (!mark.textTop)
        return;
    const std::wstring words = fiscal::os::win32::wide(look::paper.powerCutText);
    const int x = left + look.textMargin + int(mark.textColumn) * look.charWidth;
    const int y = int(*mark.textTop - top);
    const RECT box{x, y, x + int(paperColumns(look::paper.powerCutText) + 2) * look.charWidth,
                   y + look.metrics.lineHeight};
    ::SetBkColor(dc, colour(look::paper.strip));
    ::SetTextColor(dc, colour(look::paper.powerCut));
    ::ExtTextOutW(dc, x + look.charWidth, y, ETO_OPAQUE | ETO_CLIPPED, &box, words.c_str(),
                  UINT(words.size()), nullptr);
}

}  // namespace

HFONT paperFont(int dpi)
{
    const look::Font &font = look::paper.font;
    return ::CreateFontW(MulDiv(font.height, dpi, 96), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                         FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN,
                         fiscal::os::win32::wide(font.face).c_str());
}

RollLook rollLook(HDC dc, HFONT font, int dpi)
{
    RollLook look;
    look.font = font;
    const HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    look.charWidth = metrics.tmAveCharWidth;
    look.metrics.lineHeight = metrics.tmHeight + MulDiv(look::paper.lineSpacing, dpi, 96);
    look.metrics.margin = MulDiv(look::paper.margin, dpi, 96);
    look.metrics.gap = MulDiv(look::paper.documentGap, dpi, 96);
    look.textMargin = MulDiv(look::paper.margin, dpi, 96);
    return look;
}

void drawRoll(HDC dc, const Tape &tape, const RollLayout &layout, const RollLook &look,
              std::int64_t top, int width, int height, const Highlight &highlight)
{
    fill(dc, {0, 0, width, height}, look::paper.desk);
    const HGDIOBJ oldFont = ::SelectObject(dc, look.font);
    const int left = std::max(0, (width - look.stripWidth()) / 2);
    if (tape.lineCount() == 0) {
        ::SetBkColor(dc, colour(look::paper.desk));
        ::SetTextColor(dc, colour(look::paper.strip));
        RECT all{0, 0, width, height};
        ::DrawTextW(dc, fiscal::os::win32::wide(look::paper.empty).c_str(), -1, &all,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(dc, oldFont);
        return;
    }
    const std::size_t firstLine = layout.firstLineFrom(top);
    // The pieces of paper in the band.
    for (std::size_t d = firstLine < tape.lineCount() ? layout.documentOf(firstLine) : 0;
         d < layout.documentCount(); ++d) {
        const RollLayout::Piece piece = layout.piece(d);
        if (piece.top - top >= height)
            break;
        fill(dc, {left, clampedRow(piece.top - top, height), left + look.stripWidth(),
                  clampedRow(piece.bottom - top, height)},
             look::paper.strip);
    }
    ::SetTextColor(dc, colour(look::paper.ink));
    for (std::size_t line = firstLine; line < tape.lineCount(); ++line) {
        const std::int64_t y = layout.lineTop(line) - top;
        if (y >= height)
            break;
        look::Colour background = look::paper.strip;
        if (line == highlight.selected)
            background = look::paper.selected;
        else if (line >= highlight.markFirst && line - highlight.markFirst < highlight.markCount)
            background = look::paper.marked;
        ::SetBkColor(dc, colour(background));
        const RECT row{left, int(y), left + look.stripWidth(), int(y) + look.metrics.lineHeight};
        const std::wstring text =
            fiscal::os::win32::wide(shownLine(tape.line(line), std::size_t(look::paper.columns)));
        ::ExtTextOutW(dc, left + look.textMargin, int(y), ETO_OPAQUE | ETO_CLIPPED, &row,
                      text.c_str(), UINT(text.size()), nullptr);
    }
    for (const std::size_t cut : highlight.powerCuts)
        drawPowerCut(dc, look, powerCutMark(tape, layout, cut, look::paper.powerCutText, look::paper.columns),
                     top, left, height);
    ::SelectObject(dc, oldFont);
}

}  // namespace viewer::win32
