/*
 * Opens a file with full sharing, notes its identity and length, reads its head and the part asked
 * for, and closes the handle, all within one call. Both reads go through one helper that carries
 * its own position, so their order does not affect what they return. The length taken after
 * opening bounds them, while a file cut shorter meanwhile gives fewer bytes and still counts as
 * read.
 */
#include "sharedfile.h"

#include <algorithm>
#include <cstdio>

#include "sharedopen_win32.h"
#include "utf16_win32.h"

namespace fiscal::os {
namespace win32 {

HANDLE openShared(const std::wstring &path)
{
    return ::CreateFileW(path.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace win32

namespace {

using win32::reason;

// The volume and the file's index on it: the same while it is the same
// file, whatever its name, as device and inode are on POSIX.
std::string identityOf(const BY_HANDLE_FILE_INFORMATION &info)
{
    // 8 digits, a colon, 16 digits and the terminator take 26 characters, within the 32.
    char text[32];
    std::snprintf(text, sizeof text, "%08lx:%08lx%08lx",
                  static_cast<unsigned long>(info.dwVolumeSerialNumber),
                  static_cast<unsigned long>(info.nFileIndexHigh),
                  static_cast<unsigned long>(info.nFileIndexLow));
    return text;
}

bool readAt(HANDLE file, std::uint64_t offset, std::size_t count, std::string &bytes)
{
    bytes.resize(count);
    std::size_t got = 0;
    while (got < count) {
        // The handle is opened without FILE_FLAG_OVERLAPPED, so ReadFile still waits for the data;
        // the structure here only carries the position to read from.
        OVERLAPPED at{};
        const std::uint64_t position = offset + got;
        // The 64-bit position is split in two halves: 0x100000005 gives Offset 5 and OffsetHigh 1.
        at.Offset = DWORD(position & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(position >> 32);
        // ReadFile counts in 32 bits, so a larger request goes in pieces of at most 1 GiB.
        const DWORD ask = DWORD(std::min<std::size_t>(count - got, 1u << 30));
        DWORD read = 0;
        if (!::ReadFile(file, bytes.data() + got, ask, &read, &at)) {
            // A read that starts at or past the end fails with this code when given a position;
            // here it is an ordinary end, not an error.
            if (::GetLastError() == ERROR_HANDLE_EOF)
                break;
            return false;
        }
        if (read == 0)
            break;  // cut shorter since it was opened
        got += read;
    }
    bytes.resize(got);
    return true;
}

}  // namespace

void readShared(const std::string &path, std::uint64_t offset, std::size_t maxBytes, SharedRead &result)
{
    result.identity.clear();
    result.size = 0;
    result.bytes.clear();
    result.head.clear();
    result.error.clear();
    const HANDLE file = win32::openShared(win32::wide(path));
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        // A missing folder on the way counts as a missing file, so the caller gets no error text
        // for it.
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            result.outcome = SharedRead::Outcome::Missing;
        } else {
            result.outcome = SharedRead::Outcome::Failed;
            result.error = reason("cannot open", path);
        }
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) {
        result.outcome = SharedRead::Outcome::Failed;
        result.error = reason("cannot inspect", path);
    } else {
        result.identity = identityOf(info);
        result.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        // With size 1000, offset 900 and maxBytes 4096, 100 bytes are read; at or past the end it
        // is 0. The minimum is taken in 64 bits, before the cast to size_t, which may be narrower.
        const std::size_t count =
            offset < result.size ? std::size_t(std::min<std::uint64_t>(result.size - offset, maxBytes))
                                 : 0;
        const std::size_t headLength = std::size_t(std::min<std::uint64_t>(result.size, kHeadBytes));
        if (readAt(file, 0, headLength, result.head) && readAt(file, offset, count, result.bytes)) {
            result.outcome = SharedRead::Outcome::Read;
        } else {
            result.outcome = SharedRead::Outcome::Failed;
            result.error = reason("cannot read", path);
            // A partial result is not handed out, but identity and size remain filled in.
            result.bytes.clear();
            result.head.clear();
        }
    }
    // Closed at once: the file is held no longer than one read.
    ::CloseHandle(file);
}

}  // namespace fiscal::os
