/*
 * Turns the design data into pixel rectangles and moves the window's controls to them. settle()
 * sets the scroll bars and measures the client area, spotsFor() fills m_spots from that, one entry
 * per row of m_rows in the same order, and place() then moves or shows the controls that differ.
 * arrange() stops once m_spots is filled, so it can run before the controls exist. scroll() only
 * changes a bar's position; the controls follow at the next place().
 */
#include "windowlayout.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "controlids.h"
#include "layout.h"

namespace impressora::win32 {

Opened openedAt()
{
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The design takes a corner and a size, a RECT holds two corners: a work area from (0, 40) to
    // (1920, 1080) goes in as {0, 40, 1920, 1040}.
    const design::Rect outer =
        design::defaultOuter({work.left, work.top, work.right - work.left, work.bottom - work.top});
    Opened opened{outer.x, outer.y, outer.width, outer.height};
    STARTUPINFOW started{};
    started.cb = sizeof started;
    ::GetStartupInfoW(&started);
    // CW_USEDEFAULT as x or width makes Windows take the position or size from the startup
    // information when the window is created; y or height is then not looked at.
    if (started.dwFlags & STARTF_USEPOSITION)
        opened.x = CW_USEDEFAULT;
    if (started.dwFlags & STARTF_USESIZE)
        opened.width = CW_USEDEFAULT;
    return opened;
}

std::vector<ControlRow> paneRows()
{
    std::vector<ControlRow> rows;
    // The id is kFirstPane plus the index in design::panes, and the row's own pane is left empty;
    // spotsFor() relies on both to tell a box from a control and to find its pane.
    for (std::size_t i = 0; i < design::panes.size(); ++i)
        rows.push_back({kFirstPane + int(i), WC_BUTTONW, kChild | BS_GROUPBOX, design::panes[i].title,
                        std::nullopt, design::panes[i].place});
    return rows;
}

void limitSize(MINMAXINFO &info, int dpi)
{
    const Layout layout(dpi);
    info.ptMinTrackSize = {layout.scaled(design::window.smallest.width),
                           layout.scaled(design::window.smallest.height)};
}

// Keeps a reference to `handles`, not a copy: the map must outlive this object, and controls
// entered in it later are found.
WindowLayout::WindowLayout(HWND window, int dpi, std::vector<ControlRow> rows,
                           const ControlHandles &handles)
    : m_window(window), m_handles(handles), m_dpi(dpi), m_rows(std::move(rows))
{
}

bool WindowLayout::Area::operator==(const Area &other) const
{
    return ::EqualRect(&client, &other.client) && scrolled.x == other.scrolled.x &&
           scrolled.y == other.scrolled.y && alone == other.alone;
}

std::optional<WindowLayout::Area> WindowLayout::settle(bool alone)
{
    RECT client;
    ::GetClientRect(m_window, &client);
    if (client.right == 0)
        return std::nullopt;  // minimized
    const Layout layout(m_dpi);
    const SIZE designed{layout.scaled(design::window.client.width),
                        layout.scaled(design::window.client.height)};
    // Narrower or lower than designed, the panes keep their size and scroll;
    // a scroll bar shown or hidden resizes the client area, and may call
    // for the other bar.
    for (int round = 0; round < 3; ++round) {
        // Both page sizes are taken before either bar is set, so the room one bar takes from the
        // other direction is only seen in the next round.
        for (const auto &[bar, length, page] : {std::tuple{SB_HORZ, designed.cx, client.right},
                                                std::tuple{SB_VERT, designed.cy, client.bottom}}) {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            // The range includes both ends. With 600 designed and a page of 400, nMax is 599 and
            // the last position 599 - 400 + 1 = 200; once the page covers the range, Windows hides
            // the bar and the position is 0.
            info.nMax = int(length) - 1;
            info.nPage = UINT(std::max(0L, page));
            ::SetScrollInfo(m_window, bar, &info, TRUE);
        }
        const RECT before = client;
        ::GetClientRect(m_window, &client);
        if (::EqualRect(&before, &client))
            break;
    }
    return Area{client, {::GetScrollPos(m_window, SB_HORZ), ::GetScrollPos(m_window, SB_VERT)}, alone};
}

bool WindowLayout::arrange(bool alone)
{
    m_placing = true;  // the controls are being made: nothing to place yet
    const std::optional<Area> area = settle(alone);
    m_placing = false;
    if (area)
        spotsFor(*area);
    return area.has_value();
}

void WindowLayout::spotsFor(const Area &area)
{
    const bool alone = area.alone;
    const Layout layout(m_dpi);
    const SIZE designed{layout.scaled(design::window.client.width),
                        layout.scaled(design::window.client.height)};
    // Never negative: a client area 900 wide against 800 designed grows by 100, one of 700 by 0
    // and scrolls instead.
    const SIZE growth{std::max(0L, area.client.right - designed.cx),
                      std::max(0L, area.client.bottom - designed.cy)};
    const auto placed = [&](const design::Place &place) {
        RECT r = layout.placed(place, growth);
        ::OffsetRect(&r, -area.scrolled.x, -area.scrolled.y);
        return r;
    };
    m_spots.clear();
    for (const ControlRow &row : m_rows) {
        const std::optional<design::PaneId> pane =
            row.pane ? row.pane : std::optional(design::panes[std::size_t(row.id - kFirstPane)].id);
        const bool shown = design::paneShown(*pane, alone);
        if (!row.pane) {
            m_spots.push_back({placed(design::panePlace(*pane, alone)), shown});
            continue;
        }
        // Inside its pane, a control moves or grows with what the pane
        // gained over its designed size (the calls pane alone, more).
        const RECT paneRect = placed(design::panePlace(*row.pane, alone));
        const design::Rect &designedPane = design::pane(*row.pane).place.rect;
        // At a scale of 1, a pane designed 300 wide and now 800 gives its controls a gain of 500,
        // whatever the window as a whole gained.
        const SIZE gained{paneRect.right - paneRect.left - layout.scaled(designedPane.width),
                          paneRect.bottom - paneRect.top - layout.scaled(designedPane.height)};
        // Relative to the pane's corner; paneRect is already scrolled, so the offset below scrolls
        // the control as well.
        RECT r = layout.placed(row.place, gained);
        ::OffsetRect(&r, paneRect.left, paneRect.top);
        // A drop-down list's height is its list's, open.
        if (row.id == kFunctionFilter || row.id == kCommonLines)
            r.bottom += layout.scaled(240);
        m_spots.push_back({r, shown});
    }
}

WindowLayout::Spot WindowLayout::spot(int id) const
{
    for (std::size_t i = 0; i < m_spots.size(); ++i)
        if (m_rows[i].id == id)
            return m_spots[i];
    return {{0, 0, 0, 0}, true};  // not arranged yet: placed at the first placing
}

bool WindowLayout::place(bool alone)
{
    if (m_placing)
        return false;  // the client area resized by a scroll bar: taken below
    m_placing = true;
    const std::optional<Area> area = settle(alone);
    m_placing = false;
    if (!area || (m_placed && *m_placed == *area))
        return false;
    spotsFor(*area);
    m_placed = area;
    // Only what changes is moved or shown: at the start nothing is (the
    // controls are made where they go), and under Wine each change is a
    // call of its server.
    HDWP moves = ::BeginDeferWindowPos(int(m_rows.size()));
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const HWND each = control(m_rows[i].id);
        const Spot &to = m_spots[i];
        // The control's own style bit, not IsWindowVisible(), which would be false for every
        // control while the window itself is hidden.
        const bool visible = ::GetWindowLongPtrW(each, GWL_STYLE) & WS_VISIBLE;
        if (visible != to.shown)
            ::ShowWindow(each, to.shown ? SW_SHOWNA : SW_HIDE);
        RECT now;
        ::GetWindowRect(each, &now);
        ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT *>(&now), 2);
        if (!::EqualRect(&now, &to.rect))
            moves = ::DeferWindowPos(moves, each, nullptr, to.rect.left, to.rect.top,
                                     to.rect.right - to.rect.left, to.rect.bottom - to.rect.top,
                                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::EndDeferWindowPos(moves);
    return true;
}

bool WindowLayout::scroll(int bar, WORD request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // Includes nTrackPos, the thumb's position in full; the scroll message itself carries only 16
    // bits of it.
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_window, bar, &info);
    const int line = Layout(m_dpi).scaled(16);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= int(info.nPage); break;
    case SB_PAGEDOWN: position += int(info.nPage); break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    default: return false;
    }
    info.fMask = SIF_POS;
    info.nPos = position;
    ::SetScrollInfo(m_window, bar, &info, TRUE);  // kept within the range
    // True even when the position was already at its limit; place() then finds the same Area and
    // does nothing.
    return true;
}

}  // namespace impressora::win32
