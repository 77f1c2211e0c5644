/*
 * Wraps a RollScreen in a child window. Messages and public calls become calls on m_screen, which
 * return bits telling what changed; apply() then updates the scroll bar, asks for a repaint and
 * notifies the parent. The scroll position, selection and following live in m_screen, and
 * onPaint() draws what it lists. A new way to change the roll should pass its result through
 * apply() too, or the window and the parent fall behind.
 */
#include "paperview.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>

#include "windowprocedure.h"
#include "impressoradesign.h"

namespace impressora::win32 {
namespace {

constexpr wchar_t kClass[] = L"ImpressoraPaper";

}  // namespace

// m_screen starts with the metrics of a default m_look, as measuring the font needs a device
// context of the window made below.
PaperView::PaperView(HINSTANCE instance, HWND parent, int id, RECT at, bool shown, const Tape *tape,
                     int dpi)
    : m_font(paperFont(dpi)), m_screen(m_look.metrics, design::rollText())
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &fiscal::win32::windowProcedure<PaperView>;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClass;
    ::RegisterClassExW(&windowClass);  // once; later registrations fail harmlessly
    // The rectangle is the outer size, border and scroll bar included, so the client area is read
    // separately afterwards.
    m_hwnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, kClass, L"",
                               WS_CHILD | (shown ? WS_VISIBLE : 0) | WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS,
                               at.left, at.top, at.right - at.left, at.bottom - at.top, parent,
                               reinterpret_cast<HMENU>(INT_PTR(id)), instance, this);
    const HDC dc = ::GetDC(m_hwnd);
    m_look = impressora::win32::rollLook(dc, m_font, dpi);
    ::ReleaseDC(m_hwnd, dc);
    // Real metrics go in before the tape and the height, so that both are laid out with them.
    m_screen.setMetrics(m_look.metrics);
    m_screen.setTape(tape);
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    // Done here because message() leaves a WM_SIZE sent during creation to the default procedure.
    m_screen.resize(client.bottom);
    updateScrollBar();
}

PaperView::~PaperView()
{
    // Null if the parent's destruction already took the window. The font goes after the window
    // that draws with it.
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
        // Only the height matters to the screen; the width is read at painting.
        apply(m_screen.resize(HIWORD(lParam)));
        return 0;
    case WM_VSCROLL:
        apply(onScroll(LOWORD(wParam)));
        return 0;
    case WM_MOUSEWHEEL:
        apply(m_screen.wheel(GET_WHEEL_DELTA_WPARAM(wParam)));
        return 0;
    case WM_KEYDOWN:
        apply(onKey(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        ::SetFocus(m_hwnd);
        apply(m_screen.click(GET_Y_LPARAM(lParam)));
        return 0;
    case WM_GETDLGCODE:
        // Keeps the arrow keys here, where dialog keyboard handling would otherwise move the focus
        // with them.
        return DLGC_WANTARROWS;
    case WM_NCDESTROY:
        // The handle is dead after this message; clearing it keeps the destructor from destroying
        // the window again.
        m_hwnd = nullptr;
        return 0;
    // The focus rectangle is part of the painting, so gaining or losing the focus needs a redraw.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    default:
        return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

void PaperView::apply(unsigned change)
{
    // Updated even when nothing is reported as changed.
    updateScrollBar();
    if (change != RollScreen::kNothing)
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
    // RollScreen's bits are translated into this class's codes of the same names. The repaint is
    // already asked for, so the parent's handler may call back into the view.
    if (change & RollScreen::kFollowing)
        notify(kFollowing);
    if (change & RollScreen::kSelected)
        notify(kSelected);
}

void PaperView::setPowerCuts(std::vector<std::size_t> cuts)
{
    apply(m_screen.setPowerCuts(std::move(cuts)));
}

void PaperView::onPaint()
{
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(m_hwnd, &paint);
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    // Drawn off the screen first: no flicker while the printer prints.
    const HDC buffer = ::CreateCompatibleDC(dc);
    // Made to match the window's dc: a new memory DC holds a monochrome bitmap, and matching that
    // would lose the colours.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
    // Kept to be selected back at the end, as a bitmap still selected into a DC cannot be deleted.
    const HGDIOBJ old = ::SelectObject(buffer, bitmap);
    drawRoll(buffer, m_look, m_screen.drawn(), client.right, client.bottom);
    if (::GetFocus() == m_hwnd)
        ::DrawFocusRect(buffer, &client);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    ::SelectObject(buffer, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(buffer);
    ::EndPaint(m_hwnd, &paint);
}

void PaperView::tapeChanged(bool restarted)
{
    apply(m_screen.tapeChanged(restarted));
}

void PaperView::setTape(const Tape *tape)
{
    apply(m_screen.setTape(tape));
}

void PaperView::follow()
{
    apply(m_screen.follow());
}

void PaperView::updateScrollBar()
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_DISABLENOSCROLL greys the bar when everything fits instead of hiding it, so the client
    // width stays the same.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // The range is inclusive: a height of 1000 gives 999, and with a page of 400 the thumb stops
    // at 999 - 400 + 1 = 600. Heights beyond an int are capped.
    info.nMax = int(std::min<std::int64_t>(m_screen.height(), INT_MAX)) - 1;
    info.nPage = UINT(m_screen.viewHeight());
    info.nPos = int(std::min<std::int64_t>(m_screen.top(), INT_MAX));
    ::SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
}

unsigned PaperView::onScroll(WORD request)
{
    switch (request) {
    case SB_LINEUP: return m_screen.scrollLines(-1);
    case SB_LINEDOWN: return m_screen.scrollLines(1);
    case SB_PAGEUP: return m_screen.scrollPages(-1);
    case SB_PAGEDOWN: return m_screen.scrollPages(1);
    case SB_TOP: return m_screen.scrollTo(0);
    // The bottom means following the printing again, not just a position.
    case SB_BOTTOM: return m_screen.follow();
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        // Asked of the scroll bar because WM_VSCROLL itself carries only 16 bits of position, too
        // few for a long tape.
        info.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(m_hwnd, SB_VERT, &info);
        return m_screen.scrollTo(info.nTrackPos);
    }
    default: return RollScreen::kNothing;
    }
}

unsigned PaperView::onKey(WPARAM key)
{
    switch (key) {
    case VK_END: return m_screen.key(RollKey::End);
    case VK_HOME: return m_screen.key(RollKey::Home);
    case VK_PRIOR: return m_screen.key(RollKey::PageUp);
    case VK_NEXT: return m_screen.key(RollKey::PageDown);
    case VK_UP: return m_screen.key(RollKey::Up);
    case VK_DOWN: return m_screen.key(RollKey::Down);
    default: return RollScreen::kNothing;
    }
}

void PaperView::mark(std::size_t first, std::size_t count)
{
    apply(m_screen.mark(first, count));
}

// As a key moves the selection: no notification, as the caller chose it.
void PaperView::select(std::size_t line)
{
    // Only the selection bit is removed; a change in following still reaches the parent.
    apply(m_screen.select(line) & ~unsigned(RollScreen::kSelected));
}

void PaperView::notify(Notification what)
{
    // Sent rather than posted, so the parent has dealt with the change, and can read
    // selectedLine(), before the call returns.
    const HWND parent = ::GetParent(m_hwnd);
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hwnd), what),
                   LPARAM(m_hwnd));
}

}  // namespace impressora::win32
