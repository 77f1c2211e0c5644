// One function's call durations, for its shortest, median, 95th percentile
// and longest, exact. While they repeat (a journal writes them to the
// microsecond, and most calls of a function take alike) each distinct
// duration is kept once with its count; once the counts would take more
// than each duration, each is kept as it came. A year of calls takes a few hundred kilobytes, not four
// bytes a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "blocklist.h"

namespace fiscal::journal {

class Durations {
public:
    void add(float ms);
    std::size_t size() const { return m_size; }

    struct Ranks {
        float shortest = 0, median = 0, p95 = 0, longest = 0;
    };
    // The nearest ranks, as a sort of every duration would give them.
    Ranks ranks() const;

private:
    void grow();
    void spill();  // from counts to each duration kept

    // Open addressing over the bits of each distinct duration; an empty
    // slot has count 0.
    struct Slot {
        std::uint32_t bits = 0;
        std::uint32_t count = 0;
    };
    std::vector<Slot> m_slots;
    std::size_t m_distinct = 0;
    bool m_spilt = false;
    BlockList<float> m_each;  // once spilt
    std::size_t m_size = 0;
};

}  // namespace fiscal::journal
