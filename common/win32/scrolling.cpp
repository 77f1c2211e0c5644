/*
 * Keeps the position of a fixed-size contents window in step with the frame's two scroll bars. The
 * scroll bars hold the truth: a new position goes to SetScrollInfo, is read back as Windows
 * limited it, stored in m_scrolled, and applied by moveContent. attach must come first, since the
 * other methods work on its handles and extent.
 */
#include "scrolling.h"

#include <algorithm>

namespace fiscal::win32 {
namespace {

constexpr int kLineStep = 16;  // pixels per scroll-bar arrow click

}  // namespace

void Scrolling::attach(HWND frame, HWND content, design::Size extent)
{
    m_frame = frame;
    m_content = content;
    m_extent = extent;
}

void Scrolling::onSize()
{
    RECT client{};
    GetClientRect(m_frame, &client);
    const int extent[2] = {m_extent.width, m_extent.height};
    const int page[2] = {client.right, client.bottom};
    LONG *position[2] = {&m_scrolled.x, &m_scrolled.y};
    // The range is inclusive, hence extent - 1. With an extent of 825 and a client width of 600
    // the position may run from 0 to 225; growing the client to 700 pulls a position of 225 back
    // to 125.
    for (int bar : {SB_HORZ, SB_VERT}) {
        // The bar shows only while the contents do not fit.
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, extent[bar] - 1,
                        static_cast<UINT>(std::max(page[bar], 0)),
                        std::clamp(int(*position[bar]), 0, std::max(extent[bar] - page[bar], 0)),
                        0};
        SetScrollInfo(m_frame, bar, &info, TRUE);
        *position[bar] = GetScrollPos(m_frame, bar);
    }
    moveContent();
}

void Scrolling::onScroll(int bar, WORD request)
{
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    // SIF_ALL also fetches nTrackPos, the full 32-bit thumb position; the scroll message itself
    // carries only 16 bits of it.
    GetScrollInfo(m_frame, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= kLineStep; break;
    case SB_LINEDOWN: position += kLineStep; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    // nMax lies beyond the last reachable position; SetScrollInfo cuts it back in scrollTo.
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    scrollTo(bar, position);
}

void Scrolling::onMouseWheel(short delta)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(m_frame, SB_VERT, &info);
    // Multiplying before dividing keeps partial notches: a full notch of 120 moves 48 pixels up, a
    // delta of 30 moves 12.
    scrollTo(SB_VERT, info.nPos - delta * 3 * kLineStep / WHEEL_DELTA);
}

void Scrolling::scrollTo(int bar, int position)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(m_frame, bar, &info, TRUE);
    (bar == SB_HORZ ? m_scrolled.x : m_scrolled.y) = GetScrollPos(m_frame, bar);
    moveContent();
}

void Scrolling::moveContent()
{
    SetWindowPos(m_content, nullptr, -m_scrolled.x, -m_scrolled.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace fiscal::win32
