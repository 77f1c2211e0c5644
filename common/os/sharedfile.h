// A file that other processes are writing, read without hindering them:
// opened by name sharing read, write and delete (on Windows, so that the
// drivers' appends and their rename of the state file never fail while it
// is open), told what it is and how long, a part of it read, and closed
// again at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fiscal::os {

inline constexpr std::size_t kHeadBytes = 64;

struct SharedRead {
    enum class Outcome { Read, Missing, Failed } outcome = Outcome::Missing;
    std::string identity;   // the same while it is the same file (device and inode, volume and file id)
    std::uint64_t size = 0; // its length when opened
    std::string bytes;      // up to `maxBytes` from `offset`
    std::string head;       // its first kHeadBytes bytes (fewer when shorter), to tell a rewrite
    // Failed: why, in the words of the layer's other file errors on every
    // system: "cannot open|inspect|read "<path>": <the system's message>".
    std::string error;
};

// Into `read`, whose buffers are used again: a file read in parts takes no
// new memory for each part.
void readShared(const std::string &path, std::uint64_t offset, std::size_t maxBytes, SharedRead &read);
inline SharedRead readShared(const std::string &path, std::uint64_t offset, std::size_t maxBytes)
{
    SharedRead read;
    readShared(path, offset, maxBytes, read);
    return read;
}

}  // namespace fiscal::os

// The printer window's names for it.
namespace impressora {
using fiscal::os::kHeadBytes;
using fiscal::os::readShared;
using fiscal::os::SharedRead;
}  // namespace impressora
