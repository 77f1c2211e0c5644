// The tape bytes each call printed, [first, last), in call order, for the
// link between the paper and the calls. Kept as a few bytes a call: each
// range written as what moved since the one before (its call, its start
// from where that one ended, its length), with a mark every few ranges to
// read from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "blocklist.h"

namespace impressora {

class PrintedRanges {
public:
    using Range = std::pair<std::uint64_t, std::uint64_t>;

    // Call `call` (past every one added before) printed [first, last).
    void add(std::size_t call, std::uint64_t first, std::uint64_t last);
    void clear();
    std::size_t size() const { return m_size; }

    std::optional<Range> of(std::size_t call) const;
    // The call that printed tape byte `offset`; the newest, where the tape
    // started again under a journal that went on.
    std::optional<std::size_t> callPrinting(std::uint64_t offset) const;

private:
    struct Mark {
        std::size_t at;           // its first range's bytes
        std::uint64_t call;       // its first range's call
        std::uint64_t first;      // and start
        std::uint64_t callBefore;  // the range's before it: what the first moved from
        std::uint64_t endBefore;
    };
    struct Each {
        std::uint64_t call, first, last;
    };
    // Calls `take(Each)` for each range of mark `mark`, in order, until it returns false.
    template <class Take>
    void eachOf(std::size_t mark, Take take) const;
    void put(std::uint64_t value);

    fiscal::BlockList<std::uint8_t> m_bytes;
    std::vector<Mark> m_marks;
    std::size_t m_size = 0;
    std::uint64_t m_lastCall = 0, m_lastEnd = 0;
    bool m_inTapeOrder = true;
};

}  // namespace impressora
