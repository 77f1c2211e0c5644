/*
 * Opens a file, notes its identity and length, reads its head and the part asked for, and closes
 * it, all within one call. The length taken after opening bounds both reads, though a writer may
 * change the file meanwhile. The caller's buffers are cleared rather than replaced, so their
 * memory can serve the next call.
 */
#include "sharedfile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "reason_posix.h"

namespace fiscal::os {
namespace {

using posix::reason;

// Reads up to `length` bytes at `offset`; false on a read error.
bool readAt(int fd, std::uint64_t offset, std::size_t length, std::string &into)
{
    into.resize(length);
    std::size_t got = 0;
    while (got < length) {
        // pread takes its own position and may return fewer bytes than asked, so each round goes
        // on from what has already arrived.
        const ssize_t now = ::pread(fd, into.data() + got, length - got,
                                    static_cast<off_t>(offset + got));
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0)
            return false;
        if (now == 0)
            break;  // cut shorter since fstat
        got += static_cast<std::size_t>(now);
    }
    // Drops the tail that was never filled; a file that ended early still counts as a successful
    // read, with fewer bytes.
    into.resize(got);
    return true;
}

}  // namespace

void readShared(const std::string &path, std::uint64_t offset, std::size_t maxBytes, SharedRead &read)
{
    read.identity.clear();
    read.size = 0;
    read.bytes.clear();
    read.head.clear();
    read.error.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A path whose folder part is not a folder counts as missing too, not as a failure.
        if (errno == ENOENT || errno == ENOTDIR) {
            read.outcome = SharedRead::Outcome::Missing;
        } else {
            read.outcome = SharedRead::Outcome::Failed;
            read.error = reason("cannot open", path);
        }
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        read.outcome = SharedRead::Outcome::Failed;
        // The message is built before close(), which may change errno.
        read.error = reason("cannot inspect", path);
        ::close(fd);
        return;
    }
    read.identity = std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    read.size = static_cast<std::uint64_t>(status.st_size);
    const std::size_t headLength = read.size < kHeadBytes ? static_cast<std::size_t>(read.size)
                                                          : kHeadBytes;
    // With size 1000 and offset 900, 100 bytes are left; an offset at or past the end leaves 0 and
    // cannot wrap below zero.
    const std::uint64_t left = read.size > offset ? read.size - offset : 0;
    const std::size_t length = left < maxBytes ? static_cast<std::size_t>(left) : maxBytes;
    if (!readAt(fd, 0, headLength, read.head) || !readAt(fd, offset, length, read.bytes)) {
        read.outcome = SharedRead::Outcome::Failed;
        read.error = reason("cannot read", path);
        // Neither half is handed out when one read fails; identity and size stay as fstat gave
        // them.
        read.bytes.clear();
        read.head.clear();
    } else {
        read.outcome = SharedRead::Outcome::Read;
    }
    ::close(fd);
}

}  // namespace fiscal::os
