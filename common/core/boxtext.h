// The texts the message box and the fault box carry, independent of the
// window toolkit.
#pragma once

#include <string>
#include <string_view>

namespace fiscal {

// The title a program shows when it sets none of its own: its file name
// (after the last path separator, cut at the first dot) with the first
// character kept and the rest in lower case. "C:\\APPS\\CUPOMTEF.EXE" gives
// "Cupomtef", "/opt/cupomtef" gives "cupomtef".
std::string defaultApplicationTitle(std::string_view modulePath);

// A fault description as the fault box shows it: a full stop is appended
// when the last character sorts after the full stop.
std::string faultBoxText(std::string description);

}  // namespace fiscal
