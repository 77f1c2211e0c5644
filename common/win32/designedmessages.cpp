/*
 * Sorts the messages of a designed window's frame and contents into calls of the virtual handlers,
 * unpacking wParam and lParam into what each handler takes. A case that returns ends the message
 * there; one that breaks, like a message not listed, goes on to DefWindowProcW. For activation,
 * cursor, close and control colours the handler's answer decides between the two. registerClass
 * sets up the window classes such procedures run under.
 */
#include "designedmessages.h"

#include <windowsx.h>

#include <stdexcept>

namespace fiscal::win32 {

LRESULT DesignedMessages::frameMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        onSize();
        return 0;
    case WM_HSCROLL:
        onScroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        onScroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        onMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_COMMAND:
        onDialogCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        if (onActivate(LOWORD(wParam)))
            return 0;
        break;
    case WM_SETFOCUS:
        onFocus();
        return 0;
    // TRUE stops DefWindowProcW from putting the class's arrow back.
    case WM_SETCURSOR:
        if (onSetCursor())
            return TRUE;
        break;
    // registerClass sets no background brush, so DefWindowProcW would erase nothing: the handler
    // paints, and 1 reports it done.
    case WM_ERASEBKGND:
        onEraseBackground(reinterpret_cast<HDC>(wParam), hwnd);
        return 1;
    // Left to DefWindowProcW, a close destroys the window, which then brings WM_DESTROY.
    case WM_CLOSE:
        if (!onClose())
            return 0;
        break;
    case WM_DESTROY:
        onDestroy();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT DesignedMessages::contentMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (const LRESULT brush = onControlColour(reinterpret_cast<HDC>(wParam),
                                                  reinterpret_cast<HWND>(lParam), message))
            return brush;
        break;
    case WM_MEASUREITEM:
        onMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_SETCURSOR:
        if (onSetCursor())
            return TRUE;
        break;
    case WM_ERASEBKGND:
        onEraseBackground(reinterpret_cast<HDC>(wParam), hwnd);
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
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
    // A class that already exists counts as success, but keeps the procedure and icons it was
    // first registered with.
    if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("window class not registered");
}

}  // namespace fiscal::win32
