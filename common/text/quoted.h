// A driver text as the journals write it: UTF-8 inside double quotes, `"`
// and `\` after a backslash, control bytes and the code page's five bytes
// without a character as \xNN. Every byte comes back: `unquoted` is the
// exact inverse of `quoted`.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace fiscal {

std::string quoted(std::string_view bytes);

// Reads a quoted text at the start of `from`: its bytes and the characters
// it took; nothing when it is not one.
std::optional<std::pair<std::string, std::size_t>> unquoted(std::string_view from);
// The characters such a text takes, checked as `unquoted` checks it, its
// bytes not made.
std::optional<std::size_t> quotedLength(std::string_view from);

}  // namespace fiscal
