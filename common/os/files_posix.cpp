/*
 * Keeps files through bare descriptors and reports failures as text built from errno. Both readers
 * share readAll; append() and replaceFile() share writeAll. Because a later failing call
 * overwrites errno, a message is built before the descriptor is closed or the temporary removed.
 * AppendFile and LockFile use -1 for "not open" and close their descriptor when they go.
 * makeFolders climbs through missing parents and makes them on the way back down.
 */
#include "files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "paths.h"

namespace fiscal::os {
namespace {

std::string reason(const char *what, const std::string &path)
{
    return std::string(what) + " \"" + path + "\": " + std::strerror(errno);
}

// Writes all of `data`, again after an interruption or a short write.
bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure too, since retrying it could loop forever.
        if (written <= 0)
            return false;
        // Of 10 bytes with 4 written, the remaining 6 go out in the next round.
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

namespace {

ReadOutcome readAll(const std::string &path, std::string &content, std::string &error,
                    bool shortReadEnds)
{
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT is Missing; a path that runs through a plain file (ENOTDIR) is Failed.
        if (errno == ENOENT)
            return ReadOutcome::Missing;
        error = reason("cannot open", path);
        return ReadOutcome::Failed;
    }
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Whatever was read before the failure stays in `content`.
            error = reason("cannot read", path);
            ::close(fd);
            return ReadOutcome::Failed;
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
        // A 5000-byte file takes two reads here, 4096 and 904; without shortReadEnds a third one
        // returns 0 and ends the loop.
        if (shortReadEnds && static_cast<std::size_t>(got) < sizeof buffer)
            break;
    }
    ::close(fd);
    return ReadOutcome::Read;
}

}  // namespace

ReadOutcome readFile(const std::string &path, std::string &content, std::string &error)
{
    return readAll(path, content, error, false);
}

ReadOutcome readRegularFile(const std::string &path, std::string &content, std::string &error)
{
    return readAll(path, content, error, true);
}

AppendFile::~AppendFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string AppendFile::open(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    m_fd = fd;
    return {};
}

bool AppendFile::isOpen() const { return m_fd >= 0; }

std::uint64_t AppendFile::append(std::string_view data)
{
    // O_APPEND: one write lands whole at the end, so lines of other
    // processes never mix in. The offset of this descriptor is left where
    // its write ended, whatever other processes append later.
    if (m_fd < 0 || !writeAll(m_fd, data))
        return 0;
    // A 100-byte file given 20 more bytes yields 120.
    const off_t end = ::lseek(m_fd, 0, SEEK_CUR);
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

std::string replaceFile(const std::string &path, const std::string &temporary,
                        const std::string &content)
{
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return reason("cannot create", temporary);
    const bool wrote = writeAll(fd, content);
    // Flushed before the rename, or a crash could leave `path` naming a file whose text never
    // reached the disk.
    if (!wrote || ::fsync(fd) != 0) {
        std::string error = reason(wrote ? "cannot flush" : "cannot write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string error = reason("cannot rename over", path);
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename itself lasts once the folder is on the disk.
    if (const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

LockFile::~LockFile()
{
    if (m_fd >= 0)
        ::close(m_fd);  // closing drops the lock
}

std::string LockFile::lock(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return reason("cannot open", path);
    // flock belongs to this open file, so two locks in one process exclude
    // each other too, as two processes do.
    while (::flock(fd, LOCK_EX) != 0) {
        // A signal only interrupts the wait, so the lock is asked for again.
        if (errno != EINTR) {
            std::string error = reason("cannot lock", path);
            ::close(fd);
            return error;
        }
    }
    m_fd = fd;
    return {};
}

std::string makeFolders(const std::string &path)
{
    if (::mkdir(path.c_str(), 0700) == 0)
        return {};
    if (errno == ENOENT) {
        const std::string parent = folderOf(path);
        // folderOf gives "/" for "/" and "." for ".", which ends the recursion.
        if (parent == path)
            return reason("cannot make", path);
        if (std::string error = makeFolders(parent); !error.empty())
            return error;
        // The parent is there now. If another process made the folder first, EEXIST goes on to the
        // check below.
        if (::mkdir(path.c_str(), 0700) == 0)
            return {};
    }
    if (errno == EEXIST) {
        struct stat info {};
        // stat follows links, so a link to a folder passes.
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return {};
        // Makes the message say that something other than a folder is in the way, not "File
        // exists".
        errno = ENOTDIR;
    }
    return reason("cannot make", path);
}

}  // namespace fiscal::os
