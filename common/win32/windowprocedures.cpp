/*
 * Routes the messages of two kinds of window, a frame and its contents, to one DesignedMessages
 * interface. Each procedure finds the object through attached, then frameMessage or contentMessage
 * unpacks the parameters and calls the matching handler. A case that returns has answered the
 * message; one that breaks leaves it to DefWindowProcW, as do messages without a case. The object
 * must outlive its windows, because they keep a bare pointer to it.
 */
#include "windowprocedures.h"

#include <windowsx.h>

#include <stdexcept>

namespace fiscal::win32 {
namespace {

// The creation parameter is read back as DesignedMessages *, so a class with several bases must be
// converted to that type before it goes to CreateWindowEx. Messages that arrive before WM_NCCREATE
// find null here and get the default handling.
DesignedMessages *attached(HWND hwnd, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<DesignedMessages *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT frameMessage(DesignedMessages &to, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        to.onSize();
        return 0;
    case WM_HSCROLL:
        to.onScroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        to.onScroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        to.onMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_COMMAND:
        to.onDialogCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        // The default handling would put the focus on the frame itself, so a handler that places
        // the focus must answer true.
        if (to.onActivate(LOWORD(wParam)))
            return 0;
        break;
    case WM_SETFOCUS:
        to.onFocus();
        return 0;
    case WM_SETCURSOR:
        if (to.onSetCursor())
            return TRUE;
        break;
    case WM_ERASEBKGND:
        // registerClass sets no background brush, so the erasing is done here; 1 tells Windows it
        // is done.
        to.onEraseBackground(reinterpret_cast<HDC>(wParam), hwnd);
        return 1;
    case WM_CLOSE:
        // False keeps the window open; otherwise the default handling destroys it.
        if (!to.onClose())
            return 0;
        break;
    case WM_DESTROY:
        to.onDestroy();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT contentMessage(DesignedMessages &to, HWND hwnd, UINT message, WPARAM wParam,
                       LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        to.onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        // A brush of 0 means no colours of its own, and the default handling chooses them.
        if (const LRESULT brush = to.onControlColour(reinterpret_cast<HDC>(wParam),
                                                     reinterpret_cast<HWND>(lParam), message))
            return brush;
        break;
    case WM_MEASUREITEM:
        // Windows can send this while the control is still being created, before its handle has
        // been returned to the creator.
        to.onMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        to.onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_SETCURSOR:
        if (to.onSetCursor())
            return TRUE;
        break;
    case WM_ERASEBKGND:
        to.onEraseBackground(reinterpret_cast<HDC>(wParam), hwnd);
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK frameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DesignedMessages *to = attached(hwnd, message, lParam);
    return to ? frameMessage(*to, hwnd, message, wParam, lParam)
              : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK contentProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DesignedMessages *to = attached(hwnd, message, lParam);
    return to ? contentMessage(*to, hwnd, message, wParam, lParam)
              : DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerClass(const wchar_t *name, WNDPROC procedure, HINSTANCE instance, HICON big,
                   HICON small)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hIcon = big;
    wc.hIconSm = small;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    // A name registered earlier is accepted, so repeated calls do no harm, but the first
    // registration's procedure and icons stay in force.
    if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("window class not registered");
}

}  // namespace fiscal::win32
