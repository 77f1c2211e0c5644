/*
 * Implements the statefile.h calls with Win32 file handles. Paths arrive as ANSI strings and go
 * through wide() to the wide-character calls, while messages keep the caller's spelling. Failures
 * are described from the thread's last error, so the reason is taken before handles are closed or
 * files deleted. The folder must exist before lock or replaceFile can create a file in it;
 * makeFolders does that, through a wide-string overload that does the climbing.
 */
#include <windows.h>

#include <cstdlib>
#include <string>

#include "statefile.h"

namespace vprinter::os {
namespace {

// Paths come from the environment in the ANSI code page.
std::wstring wide(const std::string &text)
{
    // The length -1 makes the size include the terminating null: "abc" gives 4, and the final
    // resize cuts it back to 3. A failed conversion gives 0, so the one-character string shrinks
    // to an empty one.
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(size > 0 ? static_cast<std::size_t>(size) : 1u, L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), size);
    out.resize(out.size() - 1);
    return out;
}

std::string reason(const char *what, const std::string &path)
{
    // Must be read before another system call can replace it.
    const DWORD code = ::GetLastError();
    char message[256] = "";
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                     message, sizeof message, nullptr);
    std::string text = message;
    // System messages end in a full stop and a line break, which would look odd at the end of the
    // caller's sentence. If no text is found, the message stays empty.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.'))
        text.pop_back();
    return std::string(what) + " \"" + path + "\": " + text;
}

// The reverse of wide(), with the same handling of the terminating null. Characters missing from
// the ANSI code page are replaced by a substitute.
std::string narrow(const std::wstring &text)
{
    const int size =
        ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? static_cast<std::size_t>(size) : 1u, '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

// The executable's name without its folder and extension: "Kesta".
std::string programName()
{
    // Room for the longest extended path; the returned length then cuts the string to what was
    // filled in.
    std::wstring path(32768, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    // A dot in first place is not taken for an extension, so the name never becomes empty through
    // the cut.
    if (const auto dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return narrow(name);
}

// "C:\a\b" gives "C:\a", then "C:", then an empty string, which stops the climb in makeFolders.
std::wstring parentOf(const std::wstring &path)
{
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

bool isFolder(const std::wstring &path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // The failure value has all its bits set, the directory bit among them, so it must be ruled
    // out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// On false the last error says why, because the string overload builds its message from it. It is
// set again at the end, since isFolder makes a system call of its own; a file that has the
// folder's name is reported as ERROR_DIRECTORY.
bool makeFolders(const std::wstring &path)
{
    if (::CreateDirectoryW(path.c_str(), nullptr))
        return true;
    DWORD error = ::GetLastError();
    // This error means that a folder above is missing, so the parent is made and the call
    // repeated. If the parent fails, its error stands.
    if (error == ERROR_PATH_NOT_FOUND) {
        const std::wstring parent = parentOf(path);
        if (parent.empty() || !makeFolders(parent))
            return false;
        if (::CreateDirectoryW(path.c_str(), nullptr))
            return true;
        // Read anew, as another process may have made the folder since the first attempt.
        error = ::GetLastError();
    }
    // A drive's root ("C:") answers access denied rather than "exists".
    if ((error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) && isFolder(path))
        return true;
    ::SetLastError(error == ERROR_ALREADY_EXISTS ? ERROR_DIRECTORY : error);
    return false;
}

}  // namespace

LockFile::~LockFile()
{
    if (m_handle != nullptr) {
        // Names the same range as lock() did: offset zero and the greatest length. The explicit
        // unlock frees it at once, whereas after a bare close the system may take its time.
        OVERLAPPED whole{};
        ::UnlockFileEx(m_handle, 0, MAXDWORD, MAXDWORD, &whole);
        ::CloseHandle(m_handle);
    }
}

std::string LockFile::lock(const std::string &path)
{
    // The sharing flags let other processes open the file too, so they wait in LockFileEx instead
    // of failing here.
    HANDLE file = ::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return reason("cannot open", path);
    OVERLAPPED whole{};
    // Without the flag to fail immediately, this call waits until the current holder lets go.
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        std::string error = reason("cannot lock", path);
        ::CloseHandle(file);
        return error;
    }
    // Set only after success. A failed open gives INVALID_HANDLE_VALUE, which is not null and
    // would mislead the destructor.
    m_handle = file;
    return {};
}

ReadOutcome readFile(const std::string &path, std::string &content, std::string &error)
{
    content.clear();
    HANDLE file = ::CreateFileW(wide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        // A missing folder counts as a missing file; other errors, such as a denied access, are
        // Failed.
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
        // A successful read of zero bytes is the end of the file.
        if (got == 0)
            break;
        content.append(buffer, got);
    }
    ::CloseHandle(file);
    return ReadOutcome::Read;
}

std::string replaceFile(const std::string &path, const std::string &temporary,
                        const std::string &content)
{
    const std::wstring temp = wide(temporary);
    // Opened with no sharing, so no one else can open the half-written text. CREATE_ALWAYS empties
    // a temporary left by an earlier run.
    HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return reason("cannot create", temporary);
    DWORD written = 0;
    // A short write counts as a failure even when the call itself succeeds.
    const bool wrote =
        ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
        written == content.size();
    if (!wrote || !::FlushFileBuffers(file)) {
        std::string error = reason(wrote ? "cannot flush" : "cannot write", temporary);
        ::CloseHandle(file);
        ::DeleteFileW(temp.c_str());
        return error;
    }
    ::CloseHandle(file);
    // The handle is closed by now, as its lack of sharing would block the move. Write-through
    // makes the call return only once the move is on the disk.
    if (!::MoveFileExW(temp.c_str(), wide(path).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        std::string error = reason("cannot rename over", path);
        ::DeleteFileW(temp.c_str());
        return error;
    }
    return {};
}

std::string programFolder(std::string &problem)
{
    // The environment, not the shell's known-folder call: Windows sets it in
    // every user's session, and the driver needs no shell library for it.
    const char *local = std::getenv("LOCALAPPDATA");
    if (!local || !*local) {
        problem = "LOCALAPPDATA is not set";
        return {};
    }
    // With LOCALAPPDATA set to "C:\L" and Kesta.exe running this gives
    // "C:\L\FiscalPrinterTools\Kesta". The folder is not made here.
    return std::string(local) + "\\FiscalPrinterTools\\" + programName();
}

std::string makeFolders(const std::string &path)
{
    // wide() selects the overload for wide strings, so this is not a call to itself.
    if (makeFolders(wide(path)))
        return {};
    return reason("cannot make", path);
}

std::string inFolder(const std::string &folder, const std::string &name)
{
    return folder + "\\" + name;
}

// The value must not be negative: -1 would turn into INFINITE and never return.
void sleepMilliseconds(long milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace vprinter::os
