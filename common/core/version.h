// The programs' version and licence, answered on --version before any
// window or display is needed.
#pragma once

#include <string>
#include <string_view>

namespace fiscal {

// The project's one version number ("1.0").
std::string_view version();

// "cupomtef 1.0", the copyright line and the licence.
std::string versionText(std::string_view program);

// True when the command line holds --version.
bool asksForVersion(int argc, const char *const *argv);

// Writes versionText to standard output and answers true when asked for it.
bool answeredVersion(int argc, const char *const *argv, std::string_view program);

}  // namespace fiscal
