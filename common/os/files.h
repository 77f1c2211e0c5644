// Files as the drivers and the tap keep them: read whole, appended to a line
// at a time, replaced whole, locked between processes. Paths are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fiscal::os {

enum class ReadOutcome { Read, Missing, Failed };

// Reads all of `path` into `content`; on Failed `error` says why.
ReadOutcome readFile(const std::string &path, std::string &content, std::string &error);
// The same for a regular file read over and over (before every driver
// call): a read that returns less than it asked for is taken as its end,
// which saves the system call that would only find the end. Not for pipes
// or devices.
ReadOutcome readRegularFile(const std::string &path, std::string &content, std::string &error);

// A file opened for appending only: the system puts each append at its end,
// whole, so processes can share it, and nothing waits in a buffer if the
// host dies.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile &) = delete;
    AppendFile &operator=(const AppendFile &) = delete;

    // Opens (creating) `path`; on failure returns the reason and stays closed.
    std::string open(const std::string &path);
    bool isOpen() const;
    // One write of `data`; nothing when closed. Returns where the write
    // ended: the file's length just after it (0 when closed or it failed).
    std::uint64_t append(std::string_view data);
    // Appends `line` and a newline, in one write; returns as append().
    std::uint64_t appendLine(std::string_view line);

private:
#ifdef _WIN32
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

// Writes `content` to `temporary` (in the same folder as `path`), flushes it
// to the disk and renames it over `path`, so that `path` always holds either
// the old or the new text. Empty on success, else the reason; on failure
// `path` is untouched.
std::string replaceFile(const std::string &path, const std::string &temporary,
                        const std::string &content);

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

// `path` names an existing folder.
bool isFolder(const std::string &path);

// The names of the plain files in `folder`, in no set order; none when it is
// missing. On failure `error` says why.
std::vector<std::string> filesIn(const std::string &folder, std::string &error);

// Makes `path` and any missing folder above it. Empty on success (also when
// it is already there), else the reason.
std::string makeFolders(const std::string &path);

}  // namespace fiscal::os
