/*
 * Keeps files through Win32 handles, with each UTF-8 path turned into UTF-16 just before the
 * system call. Failure text comes from the thread's last error, so it is built before any clean-up
 * call that could change it, and the helpers that make further calls put the error back before
 * returning false. A null m_handle means "not open" in AppendFile and LockFile. replaceFile goes
 * through writeAll, a flush and then moveOver, in that order.
 */
#include "files.h"

#include "paths.h"
#include "utf16_win32.h"

namespace fiscal::os {
namespace {

using win32::reason;
using win32::wide;

// Others may read, write, rename or delete the file while it is open here. LockFile depends on
// this: a second one must be able to open the file in order to wait for the lock.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Takes either separator: "C:\a\b" gives "C:\a", and that gives "C:". A name without a separator
// gives an empty string.
std::wstring parentOf(const std::wstring &path)
{
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

bool isFolder(const std::wstring &path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Tries the folder itself first and climbs only when its parent is missing. On false the last
// error tells the caller why.
bool makeFolders(const std::wstring &path)
{
    if (::CreateDirectoryW(path.c_str(), nullptr))
        return true;
    // Kept in a variable because isFolder makes a system call that can replace it.
    DWORD error = ::GetLastError();
    if (error == ERROR_PATH_NOT_FOUND) {
        const std::wstring parent = parentOf(path);
        // An empty parent means there is nothing further up to make, which ends the recursion.
        if (parent.empty() || !makeFolders(parent))
            return false;
        if (::CreateDirectoryW(path.c_str(), nullptr))
            return true;
        // Another process may have made the folder meanwhile; "already exists" is then accepted
        // below if it is a folder.
        error = ::GetLastError();
    }
    // A drive's root ("C:") answers access denied rather than "exists".
    if ((error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) && isFolder(path))
        return true;
    ::SetLastError(error == ERROR_ALREADY_EXISTS ? ERROR_DIRECTORY : error);
    return false;
}

bool writeAll(HANDLE file, std::string_view data)
{
    // One WriteFile call without a loop: a short write counts as a failure.
    DWORD written = 0;
    return ::WriteFile(file, data.data(), DWORD(data.size()), &written, nullptr) &&
           written == data.size();
}

// Moves `from` over `to`. Windows (and Wine) refuse to replace a file
// that another process has open, whatever it shares, so a reader of `to`
// (the printer's window reading the state file) would fail the driver's
// command: the rename is tried again while the refusal lasts, for at most
// a second, as a reader holds the file only for one read.
bool moveOver(const std::wstring &from, const std::wstring &to)
{
    // The 64-bit tick count does not wrap after 49.7 days as the 32-bit one does.
    const ULONGLONG start = ::GetTickCount64();
    while (true) {
        // Write-through returns only when the move is on the disk, so no separate flush of the
        // folder follows.
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        // Any other error ends the loop at once. The time is checked after a failed try, so at
        // least one is made: a refusal at 1000 ms is retried, one at 1001 ms is final.
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            ::GetTickCount64() - start > 1000) {
            ::SetLastError(error);
            return false;
        }
        ::Sleep(1);
    }
}

}  // namespace

namespace {

ReadOutcome readAll(const std::string &path, std::string &content, std::string &error,
                    bool shortReadEnds)
{
    content.clear();
    HANDLE file = ::CreateFileW(wide(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        // A missing folder on the way counts as a missing file, too.
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return ReadOutcome::Missing;
        error = reason("cannot open", path);
        return ReadOutcome::Failed;
    }
    char buffer[4096];
    while (true) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            error = reason("cannot read", path);
            ::CloseHandle(file);
            return ReadOutcome::Failed;
        }
        if (got == 0)
            break;
        content.append(buffer, got);
        // A 6000-byte file ends after reads of 4096 and 1904; one of exactly 4096 bytes still
        // needs the read that returns 0.
        if (shortReadEnds && got < sizeof buffer)
            break;
    }
    ::CloseHandle(file);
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
    if (m_handle != nullptr)
        ::CloseHandle(m_handle);
}

std::string AppendFile::open(const std::string &path)
{
    // Append-only access: the system puts every write at the end, whole.
    // Bytes go as they are (UTF-8, "\n" line ends), as on POSIX.
    const HANDLE file = ::CreateFileW(wide(path).c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                      kShareAll, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    // The failure value is not null, so it must not get into m_handle, where isOpen() would take
    // it for an open file.
    if (file == INVALID_HANDLE_VALUE)
        return win32::systemMessage(::GetLastError());
    m_handle = file;
    return {};
}

bool AppendFile::isOpen() const { return m_handle != nullptr; }

std::uint64_t AppendFile::append(std::string_view data)
{
    if (m_handle == nullptr || !writeAll(m_handle, data))
        return 0;
    // The length right after the write: where it ended unless another
    // process appended in between.
    LARGE_INTEGER size{};
    // With 100 bytes in the file and 20 appended here the result is 120, or 150 if another process
    // added 30 before this call.
    if (!::GetFileSizeEx(m_handle, &size))
        return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::string replaceFile(const std::string &path, const std::string &temporary,
                        const std::string &content)
{
    const std::wstring temp = wide(temporary);
    // Share mode 0: nobody else can open the temporary while it is half written.
    HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return reason("cannot create", temporary);
    const bool wrote = writeAll(file, content);
    // The text must be on the disk before the move gives it the final name.
    if (!wrote || !::FlushFileBuffers(file)) {
        std::string error = reason(wrote ? "cannot flush" : "cannot write", temporary);
        ::CloseHandle(file);
        ::DeleteFileW(temp.c_str());
        return error;
    }
    ::CloseHandle(file);
    // The temporary's handle is closed by now; opened without sharing, it would block its own
    // move.
    if (!moveOver(temp, wide(path))) {
        std::string error = reason("cannot rename over", path);
        ::DeleteFileW(temp.c_str());
        return error;
    }
    return {};
}

LockFile::~LockFile()
{
    if (m_handle != nullptr) {
        // Offset zero and the same lengths as in lock(), since an unlock must name exactly the
        // locked range.
        OVERLAPPED whole{};
        ::UnlockFileEx(m_handle, 0, MAXDWORD, MAXDWORD, &whole);
        ::CloseHandle(m_handle);
    }
}

std::string LockFile::lock(const std::string &path)
{
    HANDLE file = ::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return reason("cannot open", path);
    // The range starts at offset 0 and may reach past the end, so an empty lock file works.
    // Without the fail-immediately flag the call waits for the holder.
    OVERLAPPED whole{};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        std::string error = reason("cannot lock", path);
        ::CloseHandle(file);
        return error;
    }
    m_handle = file;
    return {};
}

std::string makeFolders(const std::string &path)
{
    // The wide argument picks the helper above, not this function again.
    if (makeFolders(wide(path)))
        return {};
    return reason("cannot make", path);
}

}  // namespace fiscal::os
