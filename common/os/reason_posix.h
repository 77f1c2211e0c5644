// The POSIX half's words for a failed file call, as the Win32 half has
// them in utf16_win32.h: "<what> "<path>": <the system's message>".
#pragma once

#include <string>

namespace fiscal::os::posix {

// With the message for the current errno.
std::string reason(const char *what, const std::string &path);

}  // namespace fiscal::os::posix
