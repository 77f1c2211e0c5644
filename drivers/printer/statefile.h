// The few operating-system calls the state file needs, behind one small
// face: an exclusive lock between processes, reading a whole file, replacing
// a file atomically and durably, and waiting. One twin per platform.
#pragma once

#include <string>

namespace vprinter::os {

// An exclusive lock on a lock file (created if missing), held from a
// successful lock() until the object goes. Blocks while another process
// (or another LockFile in this one) holds it.
class LockFile {
public:
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    // Empty on success, else the reason.
    std::string lock(const std::string &path);

private:
#ifdef _WIN32
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

enum class ReadOutcome { Read, Missing, Failed };

// Reads all of `path` into `content`; on Failed `error` says why.
ReadOutcome readFile(const std::string &path, std::string &content, std::string &error);

// Writes `content` to `temporary` (in the same folder as `path`), flushes it
// to the disk and renames it over `path`, so that `path` always holds either
// the old or the new text. Empty on success, else the reason; on failure
// `path` is untouched.
std::string replaceFile(const std::string &path, const std::string &temporary,
                        const std::string &content);

void sleepMilliseconds(long milliseconds);

}  // namespace vprinter::os
