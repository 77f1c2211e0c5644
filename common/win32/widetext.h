// Texts between the window (UTF-16) and our own UTF-8 strings, through the
// platform's own conversion. The drivers' code page is in cp1252.h.
#pragma once

#include <string>
#include <string_view>

namespace fiscal::win32 {

std::wstring fromUtf8(std::string_view text);
std::string toUtf8(std::wstring_view text);

}  // namespace fiscal::win32
