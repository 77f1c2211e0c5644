/*
 * Implements the statefile.h calls with POSIX file descriptors, flock and rename. Failures come
 * back as text built from errno, so each path takes its reason before the cleanup calls that could
 * change errno. Calls that a signal may interrupt are repeated instead of being reported as
 * failures. Neither lock nor replaceFile makes folders: makeFolders has to have run first where
 * the folder may be missing.
 */
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "statefile.h"

namespace vprinter::os {
namespace {

// Reads errno, so it must be called straight after the call that failed.
std::string reason(const char *what, const std::string &path)
{
    return std::string(what) + " \"" + path + "\": " + std::strerror(errno);
}

// "a/b" gives "a", "/a" gives "/" and a bare "a" gives ".". "/" gives itself, which is how
// makeFolders knows it has reached the top.
std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string homeFolder()
{
    // An empty HOME counts as unset, and the user database is asked instead.
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd *user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

// The executable's own name: the command "kesta" is a link to "Kesta".
std::string programName()
{
    char target[4096];
    // readlink writes no terminating null, so the path below is built from the returned size.
    const ssize_t size = ::readlink("/proc/self/exe", target, sizeof target - 1);
    if (size <= 0)
        return program_invocation_short_name;
    const std::string path(target, static_cast<std::size_t>(size));
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

LockFile::~LockFile()
{
    // Descriptor 0 is a valid one; -1 means that no lock was obtained.
    if (m_fd >= 0)
        ::close(m_fd);  // closing drops the lock
}

std::string LockFile::lock(const std::string &path)
{
    // O_CLOEXEC matters for the lock: a program started from this one would otherwise inherit the
    // descriptor and keep the lock held after this object is gone.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return reason("cannot open", path);
    // flock belongs to this open file, so two locks in one process exclude
    // each other too, as two processes do.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            std::string error = reason("cannot lock", path);
            ::close(fd);
            return error;
        }
    }
    // Stored only once the lock is held, so the destructor has nothing to close after a failed
    // call.
    m_fd = fd;
    return {};
}

ReadOutcome readFile(const std::string &path, std::string &content, std::string &error)
{
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that is not there counts as Missing. One that exists but may not be opened
        // is Failed, so callers can tell the two apart.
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
            error = reason("cannot read", path);
            ::close(fd);
            return ReadOutcome::Failed;
        }
        // A read may return less than the buffer holds; only zero means the end of the file.
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadOutcome::Read;
}

// The temporary has to be in the same folder because rename cannot cross file systems. Each
// failure up to the rename removes it and leaves the old file in place.
std::string replaceFile(const std::string &path, const std::string &temporary,
                        const std::string &content)
{
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return reason("cannot create", temporary);
    const char *at = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            std::string error = reason("cannot write", temporary);
            ::close(fd);
            ::unlink(temporary.c_str());
            return error;
        }
        // write may take only part of the text: with 100 bytes left and 60 written, the next pass
        // starts 60 further on with 40 to go.
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    // The text must reach the disk before the rename; otherwise a power cut could leave the new
    // name on an incomplete file.
    if (::fsync(fd) != 0) {
        std::string error = reason("cannot flush", temporary);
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
    // A folder that cannot be opened or flushed is not reported, since the path already holds the
    // new text.
    return {};
}

std::string programFolder(std::string &problem)
{
    std::string base;
    // A relative XDG_STATE_HOME is ignored, as the base-directory rules say.
    if (const char *state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
        base = state;
    } else {
        const std::string home = homeFolder();
        if (home.empty()) {
            problem = "no home folder (HOME is not set)";
            return {};
        }
        base = home + "/.local/state";
    }
    // With XDG_STATE_HOME=/s and the program Kesta this is "/s/fiscal-printer-tools/Kesta". The
    // folder is named here, not made.
    return base + "/fiscal-printer-tools/" + programName();
}

// Tries the deepest folder first and climbs only on ENOENT. For "/a/b/c" with only "/a" present,
// the first mkdir fails, the call for "/a/b" makes that one, and the second mkdir makes "c". New
// folders are open to their owner alone.
std::string makeFolders(const std::string &path)
{
    if (::mkdir(path.c_str(), 0700) == 0)
        return {};
    if (errno == ENOENT) {
        const std::string parent = folderOf(path);
        if (parent == path)
            return reason("cannot make", path);
        if (std::string error = makeFolders(parent); !error.empty())
            return error;
        if (::mkdir(path.c_str(), 0700) == 0)
            return {};
    }
    // Reached from either mkdir, so a folder that another process made in the meantime counts as
    // success.
    if (errno == EEXIST) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return {};
        // Something other than a folder has the name; the message then says "not a directory"
        // instead of "exists".
        errno = ENOTDIR;
    }
    return reason("cannot make", path);
}

std::string inFolder(const std::string &folder, const std::string &name)
{
    return folder + "/" + name;
}

void sleepMilliseconds(long milliseconds)
{
    // 1500 becomes 1 second and 500,000,000 nanoseconds, as nanosleep takes less than a full
    // second in the second field.
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1'000'000};
    // An interrupted sleep writes the remaining time back into left, so the next pass waits only
    // for the rest.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace vprinter::os
