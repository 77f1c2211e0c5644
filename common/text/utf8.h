// Telling UTF-8 from the single-byte code pages a file may come in.
#pragma once

#include <string_view>

namespace fiscal::text {

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing above U+10FFFF. Plain ASCII is UTF-8 too.
bool isUtf8(std::string_view bytes);

// The byte-order mark some editors (Windows' Notepad among them) put at the
// start of a UTF-8 file.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace fiscal::text
