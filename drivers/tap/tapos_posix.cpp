/*
 * Finds the tap's own file, loads and searches libraries, takes paths apart, appends to files and
 * tells the time on a POSIX system. Failures come back as values: an empty string, false, null or
 * kNoFile. A File is a plain file descriptor here, and append() accepts the kNoFile of a failed
 * open and does nothing.
 */
#include "tapos.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace tap::os {

std::string ownPath()
{
    Dl_info info{};
    // The address of a function inside the tap picks the module that holds it, whatever that
    // module's file is called.
    if (dladdr(reinterpret_cast<void *>(&ownPath), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

bool readWholeFile(const std::string &path, std::string &content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    content = all.str();
    return true;
}

bool isAbsolute(const std::string &path) { return !path.empty() && path[0] == '/'; }

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // A slash in first place is the root itself: "/tap.so" gives "/", where cutting before the
    // slash would leave an empty folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joined(const std::string &folder, const std::string &name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string tempFolder()
{
    const std::string tmp = variable("TMPDIR");
    return tmp.empty() ? "/tmp" : tmp;
}

bool sameFile(const std::string &a, const std::string &b)
{
    struct stat first{}, second{};
    // stat follows symbolic links, so a link and its file count as the same. Inode numbers are
    // unique only within one device, hence both comparisons; a path that does not exist matches
    // nothing.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void *loadLibrary(const std::string &path, std::string &error)
{
    // The target exports the tap's own names: bound deeply, its calls to
    // them resolve inside it first. The address sanitizer's runtime refuses
    // deep binding, so sanitized builds bind the ordinary way.
#if defined(__SANITIZE_ADDRESS__)
    const int binding = 0;
#else
    const int binding = RTLD_DEEPBIND;
#endif
    // RTLD_NOW makes unresolved functions fail here instead of in the middle of a call. RTLD_LOCAL
    // keeps the library's names out of the lookups of libraries loaded later.
    void *library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | binding);
    if (library == nullptr) {
        const char *message = ::dlerror();
        error = message ? message : "not loadable";
    }
    return library;
}

void *function(void *library, const char *name)
{
    return ::dlsym(library, name);
}

bool isOwnLibrary(void *library)
{
    // RTLD_NOLOAD only finds what is already loaded, but still adds a reference, which the dlclose
    // below gives back. The loader returns the same handle for the same library, so comparing
    // handles is enough.
    void *self = ::dlopen(ownPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (self == nullptr)
        return false;
    ::dlclose(self);
    return self == library;
}

File openForAppend(const std::string &path, std::string &error)
{
    // O_CLOEXEC keeps the descriptor out of programs the host process starts.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        error = std::strerror(errno);
    return fd < 0 ? kNoFile : fd;
}

void append(File file, std::string_view data)
{
    if (file == kNoFile)
        return;
    // One write: appended at once, so lines of other processes never mix in.
    while (true) {
        const ssize_t written = ::write(static_cast<int>(file), data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        // An error other than an interruption ends the attempt quietly. After a partial write the
        // loop goes on with the remainder: 20 of 60 bytes written leaves 40.
        if (written <= 0 || static_cast<std::size_t>(written) >= data.size())
            return;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}

unsigned long processId() { return static_cast<unsigned long>(::getpid()); }

std::string timeOfDay()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03ld", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<long>(now.tv_nsec / 1000000));
    return text;
}

std::int64_t steadyNanoseconds()
{
    // Only differences between two readings mean anything; unlike the time of day, this clock does
    // not jump when the system time is set.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void warn(const std::string &line)
{
    // The line end is joined on first so that the line goes out in one fwrite, and other threads'
    // output cannot come between.
    const std::string whole = line + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

}  // namespace tap::os
