// The few operating-system calls the printer's files need, behind one small
// face: an exclusive lock between processes, reading a whole file, replacing
// a file atomically and durably, waiting, and the user's own folder for the
// running program. One twin per platform.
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

// Where the running program keeps its files for this user: Linux
// $XDG_STATE_HOME/fiscal-printer-tools/<program> (by default under
// ~/.local/state), Windows %LOCALAPPDATA%\FiscalPrinterTools\<program>,
// <program> the executable's name without its extension. Empty when there
// is none, and `problem` says why.
std::string programFolder(std::string &problem);

// Makes `path` and any missing folder above it. Empty on success (also when
// it is already there), else the reason.
std::string makeFolders(const std::string &path);

// `name` inside `folder`.
std::string inFolder(const std::string &folder, const std::string &name);

}  // namespace vprinter::os
