// A file followed by name, as `tail -F` follows one: created later, emptied,
// cut shorter, replaced (renamed over) or deleted and made again, it is
// followed on. Only whole lines come out: a last line without its line end
// waits until it is complete. Opened only while read, sharing read, write
// and delete, so the writers never fail because of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sharedfile.h"

namespace impressora {

struct FileUpdate {
    // The file is not what was read before (new, replaced, emptied, cut
    // shorter, gone): what was shown of it is dropped, and `text` starts
    // at its beginning.
    bool restarted = false;
    bool missing = false;   // there is no file by that name now
    // Whole lines appended, line ends included; valid until the next read.
    std::string_view text;
    std::string error;      // why the file could not be read, if it could not
};

class FollowedFile {
public:
    explicit FollowedFile(std::string path);
    const std::string &path() const { return m_path; }

    // What changed since the last read, at most `maxBytes` of new text;
    // call again while `more()` to read a large file in parts.
    FileUpdate read(std::size_t maxBytes = kPartBytes);
    bool more() const { return m_more; }
    // Once the file is read to its end: lets go of a large part's buffer
    // (the text last read goes with it), so an opened file leaves no copy.
    void settle();

    // Each part read costs the opening of the file (under Wine, several
    // calls of its server), and a part's reading keeps the window from its
    // input for a few tens of milliseconds at most.
    static constexpr std::size_t kPartBytes = 4 << 20;

private:
    std::string m_path;
    std::uint64_t m_offset = 0;      // bytes taken, up to the last whole line
    std::string m_identity;          // the file's identity when last read (inode, file id)
    std::string m_head;              // its first bytes, to tell a rewrite of the same length
    bool m_known = false;
    bool m_more = false;
    SharedRead m_got;  // the last part read, its buffer used again for the next
};

}  // namespace impressora
