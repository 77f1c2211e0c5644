/*
 * Answers questions about Windows paths, taking and giving UTF-8 while the system calls run in
 * UTF-16. Some functions work on the text alone, cutting at the last separator or joining two
 * parts; others ask the system for module files, full paths, the temporary folder or a file's
 * identity. The program's data folder needs both: the executable's path is cut down to its bare
 * name, which then goes under the user's local application data. A failed system call ends in an
 * empty text, false or the path as given.
 */
#include "paths.h"

#include <vector>

#include "process.h"
#include "utf16_win32.h"

namespace fiscal::os {
namespace {

using win32::narrow;
using win32::wide;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t lastSeparator(const std::string &path) { return path.find_last_of("\\/"); }

// A module's file; the program's for a null module.
std::string moduleFile(HMODULE module)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        const DWORD length = ::GetModuleFileNameW(module, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer's size means the path was cut, so only a smaller one is
        // accepted; otherwise the buffer doubles, 260 to 520 and on, and the call is repeated.
        if (length < buffer.size())
            return narrow(std::wstring_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

// The executable's name without its folder and extension: "Kesta".
std::string programName()
{
    std::string name = fileNameOf(moduleFile(nullptr));
    // Only the last extension goes: "Kesta.v2.exe" gives "Kesta.v2". A dot in first place is kept,
    // since cutting there would leave no name.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

}  // namespace

std::string programFile() { return moduleFile(nullptr); }

bool isAbsolute(const std::string &path)
{
    // A drive needs its separator: "C:\x" passes, while "C:x" and "\x" do not, as they still
    // depend on a current folder or drive. Two leading separators are a network path.
    return (path.size() >= 3 && path[1] == ':' && isSeparator(path[2])) ||
           (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]));
}

std::string folderOf(const std::string &path)
{
    const auto at = lastSeparator(path);
    return at == std::string::npos ? "." : path.substr(0, at);
}

std::string fileNameOf(const std::string &path)
{
    const auto at = lastSeparator(path);
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string joined(const std::string &folder, const std::string &name)
{
    if (!folder.empty() && isSeparator(folder.back()))
        return folder + name;
    return folder + "\\" + name;
}

std::string absolute(const std::string &path)
{
    const std::wstring relative = wide(path.empty() ? "." : path);
    const DWORD size = ::GetFullPathNameW(relative.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::vector<wchar_t> buffer(size);
    const DWORD length = ::GetFullPathNameW(relative.c_str(), size, buffer.data(), nullptr);
    // The first call's size counts the terminator and this length does not, so success is always
    // below size. A larger value means the result grew between the calls.
    if (length == 0 || length >= size)
        return path;
    return narrow(std::wstring_view(buffer.data(), length));
}

std::string tempFolder()
{
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, buffer);
    // A length above MAX_PATH is the size the system wanted, not text it wrote; it becomes an
    // empty result, as a failure's 0 does.
    return narrow(std::wstring_view(buffer, length <= MAX_PATH ? length : 0));
}

bool sameFile(const std::string &a, const std::string &b)
{
    auto identity = [](const std::string &path, BY_HANDLE_FILE_INFORMATION &info) {
        // Access 0 asks for the file's attributes only, so a file that others hold open, or whose
        // contents may not be read, can still be compared.
        const HANDLE file = ::CreateFileW(wide(path).c_str(), 0,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const bool known = ::GetFileInformationByHandle(file, &info);
        ::CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    // Two paths that cannot be opened are not the same file, even when their texts are equal.
    return identity(a, first) && identity(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

std::string modulePath(const void *address)
{
    HMODULE module = nullptr;
    // The module is found by an address inside it. Its reference count stays as it was, so there
    // is no handle to free afterwards.
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCWSTR>(address), &module))
        return {};
    return moduleFile(module);
}

std::string programFolder(std::string &problem) { return folderOfProgram(programName(), problem); }

std::string folderOfProgram(const std::string &program, std::string &problem)
{
    // The environment, not the shell's known-folder call: Windows sets it in
    // every user's session, and the driver needs no shell library for it.
    const auto local = variable("LOCALAPPDATA");
    if (!local || local->empty()) {
        // Set only on this failure; on success the caller's text is left untouched.
        problem = "LOCALAPPDATA is not set";
        return {};
    }
    return *local + "\\FiscalPrinterTools\\" + program;
}

}  // namespace fiscal::os
