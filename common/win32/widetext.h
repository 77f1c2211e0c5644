// Texts between the window (UTF-16) and our own UTF-8 strings: the one
// conversion of the operating-system layer, under the windows' names. The
// drivers' code page is in cp1252.h.
#pragma once

#include <string>
#include <string_view>

#include "utf16_win32.h"

namespace fiscal::win32 {

inline std::wstring fromUtf8(std::string_view text) { return os::win32::wide(text); }
inline std::string toUtf8(std::wstring_view text) { return os::win32::narrow(text); }

}  // namespace fiscal::win32
