// 64-bit figures of records kept in order (a journal offset, a tape byte),
// stored as their low halves: the high half is noted only where it changes,
// past 4 GB or when a file starts again from nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace viewer {

class HighHalves {
public:
    // Record `index`, the next one, has `value`: the low half to keep.
    std::uint32_t keep(std::size_t index, std::uint64_t value)
    {
        const auto high = static_cast<std::uint32_t>(value >> 32);
        if (high != (m_changes.empty() ? 0 : m_changes.back().second))
            m_changes.emplace_back(index, high);
        return static_cast<std::uint32_t>(value);
    }

    // The whole value of record `index`, kept as `low`.
    std::uint64_t value(std::size_t index, std::uint32_t low) const
    {
        const auto after = std::upper_bound(
            m_changes.begin(), m_changes.end(), index,
            [](std::size_t at, const std::pair<std::size_t, std::uint32_t> &change) {
                return at < change.first;
            });
        const std::uint64_t high = after == m_changes.begin() ? 0 : (after - 1)->second;
        return high << 32 | low;
    }

private:
    // From which record on the values have which high half; none: 0.
    std::vector<std::pair<std::size_t, std::uint32_t>> m_changes;
};

}  // namespace viewer
