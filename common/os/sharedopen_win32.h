// How a reader opens a file that the drivers are writing: for reading
// only, sharing read, write and delete, so that their appends and their
// rename over the state file go on while it is open. Apart from
// readShared so that a test can hold a handle opened exactly this way.
#pragma once

#include <windows.h>

#include <string>

namespace fiscal::os::win32 {

// INVALID_HANDLE_VALUE on failure, with the system's last error set.
HANDLE openShared(const std::wstring &path);

}  // namespace fiscal::os::win32

namespace impressora::win32 {
using fiscal::os::win32::openShared;
}  // namespace impressora::win32
