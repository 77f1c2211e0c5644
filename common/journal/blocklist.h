// A list of small plain records, one a call or a line, that grows in blocks
// of a megabyte: nothing is copied again as it grows (a vector copies all
// and briefly holds twice as much), and a million records take a few large
// allocations rather than the many small ones of a deque, which under some
// allocators cost more than the reading they store.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace fiscal {

template <class T>
class BlockList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    static constexpr std::size_t kBlockLength = (std::size_t(1) << 20) / sizeof(T);

    BlockList() = default;
    BlockList(BlockList &&) noexcept = default;
    BlockList &operator=(BlockList &&) noexcept = default;
    BlockList(const BlockList &other)
    {
        for (std::size_t i = 0; i < other.size(); ++i)
            push_back(other[i]);
    }
    BlockList &operator=(const BlockList &other)
    {
        if (this != &other) {
            BlockList copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    void push_back(const T &value)
    {
        // Room only: a page of the block is touched (and resident) once a
        // record is written into it.
        if (m_size == m_blocks.size() * kBlockLength)
            m_blocks.emplace_back(std::allocator<T>().allocate(kBlockLength));
        std::construct_at(&(*this)[m_size], value);
        ++m_size;
    }
    void clear()
    {
        m_blocks.clear();
        m_blocks.shrink_to_fit();
        m_size = 0;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T &operator[](std::size_t index) { return m_blocks[index / kBlockLength][index % kBlockLength]; }
    const T &operator[](std::size_t index) const
    {
        return m_blocks[index / kBlockLength][index % kBlockLength];
    }
    T &back() { return (*this)[m_size - 1]; }
    const T &back() const { return (*this)[m_size - 1]; }

private:
    struct Release {
        void operator()(T *block) const { std::allocator<T>().deallocate(block, kBlockLength); }
    };
    std::vector<std::unique_ptr<T[], Release>> m_blocks;
    std::size_t m_size = 0;
};

}  // namespace fiscal
