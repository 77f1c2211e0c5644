// What every plain yardstick window needs and makes straight with Win32: its
// texts in UTF-16, and a window procedure that only ends the program.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace plain {

inline std::wstring wide(const char *utf8)
{
    if (utf8 == nullptr)
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), size);
    text.resize(static_cast<std::size_t>(size) - 1);
    return text;
}

inline LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace plain
