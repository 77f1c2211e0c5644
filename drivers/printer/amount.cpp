/*
 * Turns digit texts into scaled integers and back with integer arithmetic only. parseCommaDecimal
 * splits at the first comma, lets parseDigits read the whole part and then appends the decimal
 * places; formatDecimal goes the other way. Text that breaks the format gives nullopt, never a
 * partial value.
 */
#include "amount.h"


namespace vprinter {
namespace {

// Twelve integer digits keep every product of two values well inside int64.
constexpr std::size_t kMaxIntegerDigits = 12;

bool allDigits(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

std::optional<std::int64_t> parseDigits(std::string_view text, std::size_t maxDigits)
{
    // The fixed limit of 18 holds whatever maxDigits is passed: eighteen nines still fit in int64,
    // so the loop cannot overflow.
    if (text.empty() || text.size() > maxDigits || text.size() > 18 || !allDigits(text))
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

std::optional<std::int64_t> parseCommaDecimal(std::string_view text, int decimals)
{
    const auto comma = text.find(',');
    const std::string_view whole = text.substr(0, comma);
    // A second comma ends up in the fraction, where allDigits refuses it.
    const std::string_view fraction =
        comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    if (comma != std::string_view::npos && fraction.empty())
        return std::nullopt;
    if (fraction.size() > static_cast<std::size_t>(decimals) || !allDigits(fraction))
        return std::nullopt;
    auto value = parseDigits(whole, kMaxIntegerDigits);
    if (!value)
        return std::nullopt;
    // Places not typed count as zeros: "1,5" at 3 places goes 1, 15, 150, 1500.
    for (int i = 0; i < decimals; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        *value = *value * 10 + (at < fraction.size() ? fraction[at] - '0' : 0);
    }
    return value;
}

std::string formatDecimal(std::int64_t value, int decimals)
{
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    if (decimals > 0) {
        const auto places = static_cast<std::size_t>(decimals);
        // Pads so that a digit is left before the comma: 5 at 2 places becomes "005", then "0,05".
        if (digits.size() <= places)
            digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, 1, ',');
    }
    return negative ? "-" + digits : digits;
}

}  // namespace vprinter
