/*
 * Narrows a view without copying, so the result is valid only as long as the caller's characters
 * are.
 */
#include "trimmed.h"

namespace fiscal::text {

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace fiscal::text
