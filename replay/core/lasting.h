// The calls a real printer records for good: replaying them against one
// makes fiscal records that cannot be taken back.
#pragma once

#include <optional>
#include <string_view>

#include "entry.h"

namespace replay {

// What the call does for good, or nothing.
std::optional<std::string_view> lastingEffect(const fiscal::journal::Entry &call);

}  // namespace replay
