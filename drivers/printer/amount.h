// Numbers as the drivers receive them: decimals typed with a comma
// ("0,05") and fixed-width digit fields with implied decimals ("0980").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vprinter {

// Cents for money, thousandths for quantities and unit prices.
using Cents = std::int64_t;
using Milli = std::int64_t;

// "12", "0,05", "1,5": digits, at most one comma with at least one digit on
// each side and at most `decimals` after it. The result is scaled to
// `decimals` places ("0,05" at 3 places is 50). No sign, dot or spaces.
std::optional<std::int64_t> parseCommaDecimal(std::string_view text, int decimals);

// Digits only, 1 to `maxDigits` of them.
std::optional<std::int64_t> parseDigits(std::string_view text, std::size_t maxDigits = 12);

// 5 at 2 places -> "0,05"; 1000 at 3 places -> "1,000".
std::string formatDecimal(std::int64_t value, int decimals);

}  // namespace vprinter
