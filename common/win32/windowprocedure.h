// The one window procedure of every window class the programs register: it
// keeps the object a window was created for (CreateWindowEx's parameter)
// with the window, and hands each message to that object's handler, until
// the window is gone. Messages before WM_NCCREATE, or after WM_NCDESTROY,
// get the default handling.
#pragma once

#include <windows.h>

namespace fiscal::win32 {

// `T::*handle` is `T::message` unless a class serves more than one window
// class (a frame and its contents).
template <class T, LRESULT (T::*handle)(HWND, UINT, WPARAM, LPARAM) = &T::message>
LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    T *to = reinterpret_cast<T *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (to == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const LRESULT result = (to->*handle)(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);  // the object may go now
    return result;
}

}  // namespace fiscal::win32
