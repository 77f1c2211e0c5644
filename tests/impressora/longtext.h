// Texts of megabytes compared by where they first differ: GoogleTest's
// line-by-line difference of two such texts takes minutes and gigabytes,
// and a failing case would end in its time limit with nothing said.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace impressora::test {

inline ::testing::AssertionResult sameText(std::string_view actual, std::string_view expected)
{
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end())
        return ::testing::AssertionSuccess();
    const std::size_t at = std::size_t(a - actual.begin());
    const std::size_t line = std::size_t(std::count(actual.begin(), a, '\n'));
    const std::size_t from = at - std::min<std::size_t>(at, 40);
    const auto excerpt = [&](std::string_view text) { return text.substr(from, at - from + 40); };
    return ::testing::AssertionFailure()
           << "expected " << expected.size() << " bytes, got " << actual.size()
           << "; the first difference at byte " << at << " (line " << line << "): expected \""
           << excerpt(expected) << "\", got \"" << excerpt(actual) << "\"";
}

}  // namespace impressora::test
