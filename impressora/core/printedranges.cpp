/*
 * Packs the ranges into one byte stream as differences, with a mark every 64 ranges that holds the
 * totals needed to start decoding there. add writes through put, and eachOf decodes one mark's
 * ranges in the same field order: call, start, length. Both lookups pick a mark first and then
 * walk it; the lookup by byte can do so by binary search only while the ranges follow the tape.
 */
#include "printedranges.h"

#include <algorithm>

namespace impressora {

namespace {

// Ranges a mark stands for: a lookup reads at most this many.
constexpr std::size_t kMarkRanges = 64;

// Folds the sign into the lowest bit so a small step back stays short: 0, -1 and 1 become 0, 1 and
// 2.
std::uint64_t zigzag(std::uint64_t difference)
{
    return (difference << 1) ^ (std::uint64_t(0) - (difference >> 63));
}

std::uint64_t unzigzag(std::uint64_t value) { return (value >> 1) ^ (std::uint64_t(0) - (value & 1)); }

}  // namespace

// Seven bits a byte, lowest first, the top bit set on all but the last: 300 is stored as AC 02.
void PrintedRanges::put(std::uint64_t value)
{
    while (value >= 0x80) {
        m_bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    m_bytes.push_back(static_cast<std::uint8_t>(value));
}

void PrintedRanges::add(std::size_t call, std::uint64_t first, std::uint64_t last)
{
    if (m_size > 0 && first < m_lastEnd)
        m_inTapeOrder = false;
    // Must come before the puts and the updates below, while the stream's end and the last values
    // are still those before this range.
    if (m_size % kMarkRanges == 0)
        m_marks.push_back({m_bytes.size(), call, first, m_lastCall, m_lastEnd});
    put(call - m_lastCall);
    put(zigzag(first - m_lastEnd));
    put(last - first);
    m_lastCall = call;
    m_lastEnd = last;
    ++m_size;
}

void PrintedRanges::clear() { *this = PrintedRanges(); }

template <class Take>
void PrintedRanges::eachOf(std::size_t mark, Take take) const
{
    std::size_t at = m_marks[mark].at;
    const auto get = [&] {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t byte = m_bytes[at++];
            value |= std::uint64_t(byte & 0x7f) << shift;
            if (byte < 0x80)
                return value;
        }
    };
    std::uint64_t call = m_marks[mark].callBefore, end = m_marks[mark].endBefore;
    // The last mark may hold fewer: of 130 ranges, mark 2 has 2.
    const std::size_t count = std::min(kMarkRanges, m_size - mark * kMarkRanges);
    for (std::size_t i = 0; i < count; ++i) {
        call += get();
        const std::uint64_t first = end + unzigzag(get());
        end = first + get();
        if (!take(Each{call, first, end}))
            return;
    }
}

std::optional<PrintedRanges::Range> PrintedRanges::of(std::size_t call) const
{
    const auto after = std::upper_bound(m_marks.begin(), m_marks.end(), std::uint64_t(call),
                                        [](std::uint64_t c, const Mark &mark) { return c < mark.call; });
    if (after == m_marks.begin())
        return std::nullopt;
    std::optional<Range> found;
    eachOf(std::size_t(after - m_marks.begin()) - 1, [&](const Each &each) {
        if (each.call == call)
            found = Range{each.first, each.last};
        // Calls rise, so the walk stops at the wanted call or once past it.
        return each.call < call;
    });
    return found;
}

std::optional<std::size_t> PrintedRanges::callPrinting(std::uint64_t offset) const
{
    // The newest range of a mark that holds the byte.
    const auto inMark = [&](std::size_t mark) {
        std::optional<std::size_t> found;
        eachOf(mark, [&](const Each &each) {
            // An empty range holds no byte: the test becomes 0 < 0.
            if (each.first <= offset && offset - each.first < each.last - each.first)
                found = static_cast<std::size_t>(each.call);
            return !m_inTapeOrder || each.first <= offset;
        });
        return found;
    };
    if (m_inTapeOrder) {
        const auto after = std::upper_bound(m_marks.begin(), m_marks.end(), offset,
                                            [](std::uint64_t o, const Mark &mark) { return o < mark.first; });
        if (after == m_marks.begin())
            return std::nullopt;
        return inMark(std::size_t(after - m_marks.begin()) - 1);
    }
    // Out of order, any mark may hold the byte, so the newest is tried first.
    for (std::size_t mark = m_marks.size(); mark-- > 0;)
        if (const auto found = inMark(mark))
            return found;
    return std::nullopt;
}

}  // namespace impressora
