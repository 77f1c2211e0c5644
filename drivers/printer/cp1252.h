// Windows-1252 to UTF-8, for the tape and the journal (the drivers take
// 1252 texts and must not depend on Qt).
#pragma once

#include <string>
#include <string_view>

namespace vprinter {

// The five bytes 1252 leaves undefined come out as the C1 controls of the
// same value, as Windows itself maps them.
std::string cp1252ToUtf8(std::string_view text);

// True for the bytes that are control characters in 1252 (C0, DEL and the
// five undefined bytes).
bool isCp1252Control(unsigned char byte);

}  // namespace vprinter
