/*
 * Reads one stretch of a file that others may be writing, along with its first bytes, its size and
 * an identity string, all through one handle. The outcome tells a missing file from one that could
 * not be read, and a failure carries the system's message. The size is taken once after opening,
 * so bytes appended during the call are left for a later read.
 */
#include "sharedfile.h"

#include <windows.h>

#include "utf16_win32.h"

namespace viewer {

// Opened sharing read, write and delete, so the drivers' appends and their
// rename of the state file never fail while it is open.
SharedRead readShared(const std::string &path, std::uint64_t offset, std::size_t maxBytes)
{
    SharedRead read;
    const HANDLE file = ::CreateFileW(fiscal::os::win32::wide(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            read.outcome = SharedRead::Outcome::Missing;
        } else {
            read.outcome = SharedRead::Outcome::Failed;
            read.error = fiscal::os::win32::systemMessage(error);
        }
        return read;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) {
        read.outcome = SharedRead::Outcome::Failed;
        read.error = fiscal::os::win32::systemMessage(::GetLastError());
        ::CloseHandle(file);
        return read;
    }
    // The volume serial and file index name the file rather than its path, so a replacement
    // renamed into place normally has another identity.
    read.identity = std::to_string(info.dwVolumeSerialNumber) + ":" +
                    std::to_string(info.nFileIndexHigh) + ":" + std::to_string(info.nFileIndexLow);
    read.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // Each read gives its own offset, so the head and the stretch need no seek between them. Short
    // reads are repeated until `length` or the end.
    auto readAt = [&](std::uint64_t at, std::size_t length, std::string &into) {
        into.resize(length);
        std::size_t got = 0;
        while (got < length) {
            OVERLAPPED where{};
            where.Offset = static_cast<DWORD>((at + got) & 0xffffffffu);
            where.OffsetHigh = static_cast<DWORD>((at + got) >> 32);
            // ReadFile takes a 32-bit count, so 2.5 GiB would go as 1, 1 and 0.5.
            const DWORD ask = length - got > 1u << 30 ? 1u << 30 : static_cast<DWORD>(length - got);
            DWORD now = 0;
            if (!::ReadFile(file, into.data() + got, ask, &now, &where))
                return ::GetLastError() == ERROR_HANDLE_EOF ? (into.resize(got), true) : false;
            if (now == 0)
                break;
            got += now;
        }
        into.resize(got);
        return true;
    };
    const std::size_t headLength = read.size < kHeadBytes ? static_cast<std::size_t>(read.size)
                                                          : kHeadBytes;
    // An offset at or past the end leaves 0 bytes to read, which still counts as Read.
    const std::uint64_t left = read.size > offset ? read.size - offset : 0;
    const std::size_t length = left < maxBytes ? static_cast<std::size_t>(left) : maxBytes;
    if (!readAt(0, headLength, read.head) || !readAt(offset, length, read.bytes)) {
        read.outcome = SharedRead::Outcome::Failed;
        read.error = fiscal::os::win32::systemMessage(::GetLastError());
        read.bytes.clear();
    } else {
        read.outcome = SharedRead::Outcome::Read;
    }
    ::CloseHandle(file);
    return read;
}

}  // namespace viewer
