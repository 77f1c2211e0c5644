/*
 * Counts equal durations in a hash table and works out exact ranks from the counts. Each new
 * distinct value that leaves the table over half full makes add either double it or spill, once
 * and for good, into a plain list of durations. ranks reads whichever form is in use and gives the
 * same figures from both.
 */
#include "durations.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace fiscal::journal {

namespace {

constexpr std::size_t kCountBytes = 1 << 20;
// A power of two, kept so by doubling: the masks built as size minus one rely on it.
constexpr std::size_t kFirstSlots = 64;

std::size_t slotOf(std::uint32_t bits, std::size_t mask)
{
    // The product's low bits depend only on the float's low bits, which are zero for round values
    // such as 1.5, so they are shifted out.
    return std::size_t((bits * 0x9e3779b1u) >> 7) & mask;
}

// The 1-based nearest rank of `fraction` among `size` values.
std::size_t rankOf(double fraction, std::size_t size)
{
    // For 5 values, 0.5 gives rank 3 and 0.95 gives rank 5. The lower bound of 1 keeps rank - 1
    // from wrapping.
    const auto at = static_cast<std::size_t>(std::ceil(fraction * double(size)));
    return std::min(size, std::max<std::size_t>(at, 1));
}

}  // namespace

void Durations::add(float ms)
{
    ++m_size;
    if (m_spilt) {
        m_each.push_back(ms);
        return;
    }
    if (m_slots.empty())
        m_slots.resize(kFirstSlots);
    const auto bits = std::bit_cast<std::uint32_t>(ms);
    const std::size_t mask = m_slots.size() - 1;
    // The table is at most half full on entry, so the probe always meets a match or an empty slot.
    for (std::size_t i = slotOf(bits, mask);; i = (i + 1) & mask) {
        Slot &slot = m_slots[i];
        if (slot.count == 0) {
            slot = {bits, 1};
            ++m_distinct;
            break;
        }
        if (slot.bits == bits) {
            ++slot.count;
            return;
        }
    }
    if (m_distinct * 2 <= m_slots.size())
        return;
    // Counts for up to a megabyte, and past that while they take less than
    // each duration would.
    const std::size_t grown = 2 * m_slots.size() * sizeof(Slot);
    // A slot takes 8 bytes and a float 4. At 131072 slots, the 65537th distinct value would double
    // the table to 2 MiB: it spills if fewer than 524288 durations were added, and grows
    // otherwise.
    if (grown > kCountBytes && grown > m_size * sizeof(float))
        spill();
    else
        grow();
}

void Durations::grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    std::swap(old, m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.count == 0)
            continue;
        // The wider mask moves entries, so each is placed anew. They are distinct already, so only
        // an empty slot is sought.
        std::size_t i = slotOf(slot.bits, mask);
        while (m_slots[i].count != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

void Durations::spill()
{
    // The duration being added is already counted in its slot, so add must not append it again
    // after a spill.
    for (const Slot &slot : m_slots)
        for (std::uint32_t n = 0; n < slot.count; ++n)
            m_each.push_back(std::bit_cast<float>(slot.bits));
    m_slots = {};
    m_spilt = true;
}

Durations::Ranks Durations::ranks() const
{
    Ranks ranks;
    if (m_size == 0)
        return ranks;
    const std::size_t median = rankOf(0.5, m_size), p95 = rankOf(0.95, m_size);
    if (m_spilt) {
        std::vector<float> values(m_each.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = m_each[i];
        const auto [shortest, longest] = std::minmax_element(values.begin(), values.end());
        ranks.shortest = *shortest;
        ranks.longest = *longest;
        // A pick rather than a sort: the summary is made again as a journal grows.
        const auto pick = [&](std::size_t rank) {
            // nth_element reorders the values but loses none, so the second pick works on what the
            // first left.
            const auto nth = values.begin() + std::ptrdiff_t(rank - 1);
            std::nth_element(values.begin(), nth, values.end());
            return *nth;
        };
        ranks.median = pick(median);
        ranks.p95 = pick(p95);
        return ranks;
    }
    std::vector<std::pair<float, std::uint32_t>> counted;
    counted.reserve(m_distinct);
    for (const Slot &slot : m_slots)
        if (slot.count != 0)
            counted.emplace_back(std::bit_cast<float>(slot.bits), slot.count);
    std::sort(counted.begin(), counted.end());
    ranks.shortest = counted.front().first;
    ranks.longest = counted.back().first;
    std::size_t below = 0;
    for (const auto &[ms, count] : counted) {
        // With 1.0 counted 3 times and 2.0 twice, rank 3 falls in 1.0 (0 < 3 <= 3) and rank 5 in
        // 2.0 (3 < 5 <= 5).
        if (below < median && median <= below + count)
            ranks.median = ms;
        if (below < p95 && p95 <= below + count)
            ranks.p95 = ms;
        below += count;
    }
    return ranks;
}

}  // namespace fiscal::journal
