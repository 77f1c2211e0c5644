// The Win32 edge of the layer: UTF-8 inside, UTF-16 to and from the system.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace fiscal::os::win32 {

std::wstring wide(std::string_view text, UINT codePage = CP_UTF8);
std::string narrow(std::wstring_view text);
// The system's message for `code`, "error 5: Access is denied".
std::string systemMessage(DWORD code);
// "<what> "<path>": <the message for the last error>".
std::string reason(const char *what, const std::string &path);
// The program's arguments after its name, however its entry point is
// spelled (console.h's arguments() on Windows).
std::vector<std::string> arguments();

}  // namespace fiscal::os::win32
