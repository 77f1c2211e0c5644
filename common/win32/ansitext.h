// Texts between the window (UTF-16), our own UTF-8 strings and the drivers'
// code page (Windows-1252), through the platform's own conversions.
#pragma once

#include <string>
#include <string_view>

namespace fiscal::win32 {

std::wstring fromUtf8(std::string_view text);
std::string toUtf8(std::wstring_view text);

// A character Windows-1252 cannot hold becomes '?', never a look-alike.
std::string toAnsi(std::wstring_view text);
std::wstring fromAnsi(std::string_view bytes);

}  // namespace fiscal::win32
