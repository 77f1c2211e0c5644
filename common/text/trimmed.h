// Settings text without the blanks around it.
#pragma once

#include <string_view>

namespace fiscal::text {

// `text` without spaces, tabs and carriage returns at either end: the same
// line whether a file has Windows or Unix line ends.
std::string_view trimmed(std::string_view text);

}  // namespace fiscal::text
