#include "rolldrawing.h"

#include <algorithm>

#include "utf16_win32.h"

namespace viewer::win32 {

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
    look.lineHeight = metrics.tmHeight + MulDiv(look::paper.lineSpacing, dpi, 96);
    look.charWidth = metrics.tmAveCharWidth;
    look.margin = MulDiv(look::paper.margin, dpi, 96);
    look.gap = MulDiv(look::paper.documentGap, dpi, 96);
    return look;
}

// Which piece of paper the line is on, counted from the roll's first line's
// (lines before the tape's first document are a piece of their own).
std::int64_t Roll::pieceOf(std::size_t line) const
{
    const auto piece = [this](std::size_t at) {
        const std::size_t document = m_tape.documentOfLine(at);
        return document >= m_tape.documentCount() ? std::int64_t(-1) : std::int64_t(document);
    };
    return piece(line) - piece(m_first);
}

std::int64_t Roll::lineTop(std::size_t line) const
{
    return m_look.gap + std::int64_t(line - m_first) * m_look.lineHeight +
           pieceOf(line) * m_look.gap;
}

std::int64_t Roll::height() const
{
    if (m_count == 0)
        return 0;
    return lineTop(m_first + m_count - 1) + m_look.lineHeight + m_look.gap;
}

std::size_t Roll::lineAt(std::int64_t y) const
{
    if (m_count == 0)
        return 0;
    // The last line whose top is at or above y.
    std::size_t low = 0, high = m_count;  // answer in [low, high)
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (lineTop(m_first + middle) <= y)
            low = middle;
        else
            high = middle;
    }
    return m_first + low;
}

void Roll::draw(HDC dc, std::int64_t top, int width, int height,
                const Highlight &highlight) const
{
    const RECT all{0, 0, width, height};
    ::SetBkMode(dc, OPAQUE);
    const HBRUSH desk = ::CreateSolidBrush(colour(look::paper.desk));
    ::FillRect(dc, &all, desk);
    ::DeleteObject(desk);
    const int left = std::max(0, (width - m_look.stripWidth()) / 2);
    const HGDIOBJ oldFont = ::SelectObject(dc, m_look.font);
    ::SetTextColor(dc, colour(look::paper.ink));
    if (m_count == 0) {
        ::SetBkColor(dc, colour(look::paper.desk));
        ::SetTextColor(dc, colour(look::paper.strip));
        RECT text = all;
        ::DrawTextW(dc, fiscal::os::win32::wide(look::paper.empty).c_str(), -1, &text,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(dc, oldFont);
        return;
    }
    const std::size_t end = m_first + m_count;
    for (std::size_t line = lineAt(top); line < end; ++line) {
        const std::int64_t y = lineTop(line) - top;
        if (y >= height)
            break;
        look::Colour background = look::paper.strip;
        if (line == highlight.selected)
            background = look::paper.selected;
        else if (line >= highlight.markFirst && line - highlight.markFirst < highlight.markCount)
            background = look::paper.marked;
        ::SetBkColor(dc, colour(background));
        const RECT strip{left, int(y), left + m_look.stripWidth(), int(y) + m_look.lineHeight};
        const std::wstring text = fiscal::os::win32::wide(m_tape.line(line));
        ::ExtTextOutW(dc, left + m_look.margin, int(y), ETO_OPAQUE | ETO_CLIPPED, &strip,
                      text.c_str(), UINT(text.size()), nullptr);
    }
    ::SelectObject(dc, oldFont);
}

}  // namespace viewer::win32
