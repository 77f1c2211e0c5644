/*
 * Writes cents as reais using integer arithmetic alone, so no amount is rounded.
 */
#include "money.h"

#include <cstdio>

namespace impressora {

std::string money(std::int64_t cents)
{
    const bool negative = cents < 0;
    // As unsigned, so the most negative amount still has its digits.
    std::uint64_t value = negative ? 0 - static_cast<std::uint64_t>(cents)
                                   : static_cast<std::uint64_t>(cents);
    char fraction[4];
    std::snprintf(fraction, sizeof fraction, "%02u", static_cast<unsigned>(value % 100));
    value /= 100;
    const std::string digits = std::to_string(value);
    std::string whole;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in wherever a multiple of three digits is left: for 1234567, before the
        // digits at index 1 and 4, giving 1.234.567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            whole += '.';
        whole += digits[i];
    }
    return std::string(negative ? "-" : "") + "R$ " + whole + "," + fraction;
}

}  // namespace impressora
