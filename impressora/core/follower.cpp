#include "follower.h"

#include <utility>

namespace impressora {

FollowedFile::FollowedFile(std::string path) : m_path(std::move(path)) {}

FileUpdate FollowedFile::read(std::size_t maxBytes)
{
    FileUpdate update;
    m_more = false;
    if (m_path.empty()) {
        update.missing = true;
        return update;
    }
    SharedRead &got = m_got;
    readShared(m_path, m_offset, maxBytes, got);
    if (got.outcome == SharedRead::Outcome::Failed) {
        update.error = std::move(got.error);
        return update;
    }
    if (got.outcome == SharedRead::Outcome::Missing) {
        update.missing = true;
        update.restarted = m_known;
        m_known = false;
        m_offset = 0;
        m_identity.clear();
        m_head.clear();
        return update;
    }
    // Another file by that name (renamed over, made again), or this one
    // emptied, cut shorter or written again from its start.
    const bool sameFile = m_known && got.identity == m_identity && got.size >= m_offset &&
                          got.head.compare(0, m_head.size(), m_head) == 0;
    if (m_known && !sameFile) {
        update.restarted = true;
        m_offset = 0;
        m_head.clear();
        if (!got.bytes.empty() || got.size > 0)
            readShared(m_path, 0, maxBytes, got);
        if (got.outcome != SharedRead::Outcome::Read) {
            update.missing = got.outcome == SharedRead::Outcome::Missing;
            update.error = std::move(got.error);
            m_known = false;
            return update;
        }
    }
    m_known = true;
    m_identity = got.identity;
    // Whole lines only; a line longer than a whole part comes out cut, so
    // the reading always moves on.
    const std::string::size_type lastEnd = got.bytes.rfind('\n');
    std::size_t taken = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    if (taken == 0 && got.bytes.size() == maxBytes && maxBytes > 0)
        taken = got.bytes.size();
    const std::uint64_t readFrom = m_offset;
    update.text = std::string_view(got.bytes).substr(0, taken);
    m_offset += taken;
    if (m_head.size() < kHeadBytes && m_offset > m_head.size())
        m_head = got.head.substr(0, static_cast<std::size_t>(
                                        m_offset < kHeadBytes ? m_offset : kHeadBytes));
    // More whole lines may wait beyond what one part held.
    m_more = readFrom + maxBytes < got.size && taken > 0;
    return update;
}

void FollowedFile::settle()
{
    // What a driver appends at a time needs no more than this.
    constexpr std::size_t kSmallPart = 64 << 10;
    if (!m_more && m_got.bytes.capacity() > kSmallPart)
        m_got.bytes = std::string();
}

}  // namespace impressora
