#include "paperview.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>

#include "windowprocedure.h"

namespace viewer::win32 {
namespace {

constexpr wchar_t kClass[] = L"ImpressoraPaper";

}  // namespace

PaperView::PaperView(HINSTANCE instance, HWND parent, int id, const Tape *tape, int dpi)
    : m_tape(tape), m_font(paperFont(dpi))
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &fiscal::win32::windowProcedure<PaperView>;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClass;
    ::RegisterClassExW(&windowClass);  // once; later registrations fail harmlessly
    m_hwnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, kClass, L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS,
                               0, 0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR(id)), instance,
                               this);
    const HDC dc = ::GetDC(m_hwnd);
    m_look = viewer::win32::rollLook(dc, m_font, dpi);
    ::ReleaseDC(m_hwnd, dc);
}

PaperView::~PaperView()
{
    if (m_hwnd != nullptr)
        ::DestroyWindow(m_hwnd);
    ::DeleteObject(m_font);
}

LRESULT PaperView::message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hwnd == nullptr)  // being made: its look is not known yet
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painted whole in WM_PAINT
    case WM_SIZE:
        onSize();
        return 0;
    case WM_VSCROLL:
        onScroll(LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        onWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_KEYDOWN:
        onKey(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        ::SetFocus(m_hwnd);
        onClick(GET_Y_LPARAM(lParam));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_NCDESTROY:
        m_hwnd = nullptr;
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    default:
        return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

void PaperView::setPowerCuts(std::vector<std::size_t> cuts)
{
    if (cuts == m_powerCuts)
        return;
    m_powerCuts = std::move(cuts);
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void PaperView::onPaint()
{
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(m_hwnd, &paint);
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    // Drawn off the screen first: no flicker while the printer prints.
    const HDC buffer = ::CreateCompatibleDC(dc);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
    const HGDIOBJ old = ::SelectObject(buffer, bitmap);
    drawRoll(buffer, *m_tape, layout(), m_look, m_top, client.right, client.bottom,
             {m_selected, m_markFirst, m_markCount, m_powerCuts});
    if (::GetFocus() == m_hwnd)
        ::DrawFocusRect(buffer, &client);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    ::SelectObject(buffer, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(buffer);
    ::EndPaint(m_hwnd, &paint);
}

int PaperView::viewHeight() const
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    return client.bottom;
}

std::int64_t PaperView::bottom() const
{
    return std::max<std::int64_t>(0, layout().height() - viewHeight());
}

void PaperView::onSize()
{
    if (m_following)
        m_top = bottom();
    scrollTo(m_top);
}

void PaperView::tapeChanged(bool restarted)
{
    if (restarted) {
        m_selected = kNone;
        m_markCount = 0;
    }
    scrollTo(m_following ? bottom() : m_top);
}

void PaperView::setTape(const Tape *tape)
{
    m_tape = tape;
    m_selected = kNone;
    m_markCount = 0;
    m_powerCuts.clear();
    m_following = false;
    follow();
}

void PaperView::follow()
{
    const bool was = m_following;
    m_following = true;
    scrollTo(bottom());
    if (!was)
        notify(kFollowing);
}

// Scrolling up pauses the following; arriving at the bottom resumes it.
void PaperView::scrollTo(std::int64_t top)
{
    m_top = std::clamp<std::int64_t>(top, 0, bottom());
    const bool atBottom = m_top >= bottom();
    if (atBottom != m_following) {
        m_following = atBottom;
        notify(kFollowing);
    }
    updateScrollBar();
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void PaperView::updateScrollBar()
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = int(std::min<std::int64_t>(layout().height(), INT_MAX)) - 1;
    info.nPage = UINT(viewHeight());
    info.nPos = int(std::min<std::int64_t>(m_top, INT_MAX));
    ::SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
}

void PaperView::onScroll(WORD request)
{
    const int page = std::max(m_look.metrics.lineHeight, viewHeight() - m_look.metrics.lineHeight);
    switch (request) {
    case SB_LINEUP: scrollTo(m_top - m_look.metrics.lineHeight); break;
    case SB_LINEDOWN: scrollTo(m_top + m_look.metrics.lineHeight); break;
    case SB_PAGEUP: scrollTo(m_top - page); break;
    case SB_PAGEDOWN: scrollTo(m_top + page); break;
    case SB_TOP: scrollTo(0); break;
    case SB_BOTTOM: follow(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(m_hwnd, SB_VERT, &info);
        scrollTo(info.nTrackPos);
        break;
    }
    default: break;
    }
}

void PaperView::onWheel(short delta)
{
    scrollTo(m_top - std::int64_t(delta) * 3 * m_look.metrics.lineHeight / WHEEL_DELTA);
}

void PaperView::onKey(WPARAM key)
{
    switch (key) {
    case VK_END: follow(); break;
    case VK_HOME: scrollTo(0); break;
    case VK_PRIOR: onScroll(SB_PAGEUP); break;
    case VK_NEXT: onScroll(SB_PAGEDOWN); break;
    case VK_UP:
        if (m_selected != kNone && m_selected > 0) {
            select(m_selected - 1);
            notify(kSelected);
        } else {
            onScroll(SB_LINEUP);
        }
        break;
    case VK_DOWN:
        if (m_selected != kNone && m_selected + 1 < m_tape->lineCount()) {
            select(m_selected + 1);
            notify(kSelected);
        } else {
            onScroll(SB_LINEDOWN);
        }
        break;
    default: break;
    }
}

void PaperView::onClick(int y)
{
    if (m_tape->lineCount() == 0)
        return;
    const std::optional<std::size_t> line = layout().lineAt(m_top + y);
    if (!line)
        return;  // on the desk between two pieces, or in a margin
    m_selected = *line;
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
    notify(kSelected);
}

// Shown whole when it can be, its first line at least.
void PaperView::mark(std::size_t first, std::size_t count)
{
    m_markFirst = first;
    m_markCount = count;
    if (count > 0) {
        const RollLayout whole = layout();
        const std::int64_t top = whole.lineTop(first);
        const std::int64_t end = whole.lineTop(first + count - 1) + m_look.metrics.lineHeight;
        if (top < m_top || end > m_top + viewHeight())
            scrollTo(end - top <= viewHeight() ? top - (viewHeight() - (end - top)) / 2 : top);
    }
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void PaperView::select(std::size_t line)
{
    m_selected = line;
    if (line != kNone && line < m_tape->lineCount()) {
        const std::int64_t top = layout().lineTop(line);
        if (top < m_top)
            scrollTo(top);
        else if (top + m_look.metrics.lineHeight > m_top + viewHeight())
            scrollTo(top + m_look.metrics.lineHeight - viewHeight());
    }
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void PaperView::notify(Notification what)
{
    const HWND parent = ::GetParent(m_hwnd);
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hwnd), what),
                   LPARAM(m_hwnd));
}

}  // namespace viewer::win32
