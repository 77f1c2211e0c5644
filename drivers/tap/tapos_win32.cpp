/*
 * Finds the tap's own module, loads and searches libraries, takes paths apart, appends to files
 * and tells the time on Windows. Strings are UTF-8 outside and UTF-16 towards the system, so paths
 * and variable names pass through wide() on the way in and results through narrow() on the way
 * out. Failures come back as values, with systemMessage() putting the system's error code into
 * words where the caller takes an error text. A File is a Windows file handle stored as an
 * integer.
 */
#include "tapos.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace tap::os {
namespace {

std::wstring wide(const std::string &text)
{
    // The conversion call treats a length of zero as an error, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only measures, the second fills. With the length given explicitly no
    // terminator is counted, so the string gets exactly its text.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size);
    return out;
}

std::string narrow(const wchar_t *text, int length)
{
    // Also covers callers whose system call failed and reported a length of 0; the buffer is then
    // not looked at.
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string systemMessage(DWORD code)
{
    wchar_t *buffer = nullptr;
    // The system allocates the text and stores its address in `buffer`, hence the cast and the
    // LocalFree below. Inserts are ignored because there are no arguments to fill placeholders
    // such as %1. On failure the length is 0 and `buffer` stays null, which LocalFree accepts.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::string message = narrow(buffer, int(length));
    LocalFree(buffer);
    // System messages end in a full stop and a line end; without them the text fits inside a
    // longer line, as in "error 5: Access is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    return "error " + std::to_string(code) + (message.empty() ? "" : ": " + message);
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t lastSeparator(const std::string &path) { return path.find_last_of("\\/"); }

}  // namespace

std::string ownPath()
{
    HMODULE self = nullptr;
    // The flags make the third argument an address inside the module instead of a name, and leave
    // the reference count alone, so nothing has to be released.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&ownPath), &self))
        return {};
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        const DWORD length = GetModuleFileNameW(self, buffer.data(), DWORD(buffer.size()));
        // A path that does not fit is cut and reported as the full buffer size. Only a smaller
        // length proves the path complete; otherwise the buffer doubles, from 260 to 520 and on,
        // and the call is repeated.
        if (length < buffer.size())
            return narrow(buffer.data(), int(length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string variable(const char *name)
{
    const std::wstring wideName = wide(name);
    // The measuring call counts the terminator, the second one does not: for "abc" they return 4
    // and 3. Zero here means the variable is not set.
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    std::vector<wchar_t> buffer(size);
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), buffer.data(), size);
    return narrow(buffer.data(), int(length));
}

bool readWholeFile(const std::string &path, std::string &content)
{
    // Sharing everything lets the file be read while another program, such as an editor, has it
    // open for writing.
    const HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    content.clear();
    char chunk[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with 0 bytes, which is why the count is tested too.
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        content.append(chunk, got);
    CloseHandle(file);
    return true;
}

bool isAbsolute(const std::string &path)
{
    // Either a drive with a separator, "C:\x", or a network path, "\\server\share". "C:x" and "\x"
    // count as relative, as they depend on the current folder or drive.
    return (path.size() >= 3 && path[1] == ':' && isSeparator(path[2])) ||
           (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]));
}

std::string folderOf(const std::string &path)
{
    const auto at = lastSeparator(path);
    // The separator is cut off as well: "C:\tap.dll" gives "C:", which joined() completes to "C:\"
    // plus the name.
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

std::string tempFolder()
{
    wchar_t buffer[MAX_PATH + 1];
    // The path comes back with a backslash at its end, which joined() does not double.
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    return narrow(buffer, int(length));
}

bool sameFile(const std::string &a, const std::string &b)
{
    auto identity = [](const std::string &path, BY_HANDLE_FILE_INFORMATION &info) {
        // Access 0 asks for the file's attributes only, so its contents need not be readable.
        const HANDLE file = CreateFileW(wide(path).c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const bool known = GetFileInformationByHandle(file, &info);
        CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    // The file index comes in two halves and is unique only within a volume, so all three numbers
    // must agree. A path that cannot be opened matches nothing.
    return identity(a, first) && identity(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

void *loadLibrary(const std::string &path, std::string &error)
{
    // From its full path, and its own imports looked up beside it: a second
    // module even when it has the tap's file name.
    const HMODULE library = LoadLibraryExW(wide(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr)
        error = systemMessage(GetLastError());
    return reinterpret_cast<void *>(library);
}

void *function(void *library, const char *name)
{
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library), name));
}

bool isOwnLibrary(void *library)
{
    HMODULE self = nullptr;
    // A module handle is the same value however it was obtained, so the module around this
    // function can be compared with `library` directly. A failed lookup answers false.
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(&isOwnLibrary), &self) &&
           reinterpret_cast<void *>(self) == library;
}

File openForAppend(const std::string &path, std::string &error)
{
    // Append-only access: the system puts every write at the end, whole.
    const HANDLE file = CreateFileW(wide(path).c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = systemMessage(GetLastError());
        return kNoFile;
    }
    // Keeps the handle out of child processes, which could otherwise hold the file open after the
    // host ends.
    SetHandleInformation(file, HANDLE_FLAG_INHERIT, 0);
    return reinterpret_cast<File>(file);
}

void append(File file, std::string_view data)
{
    if (file == kNoFile)
        return;
    DWORD written = 0;
    // One call for the whole of `data`, so it lands as one piece. `written` has to be passed
    // because there is no OVERLAPPED structure.
    WriteFile(reinterpret_cast<HANDLE>(file), data.data(), DWORD(data.size()), &written, nullptr);
}

unsigned long processId() { return GetCurrentProcessId(); }

std::string timeOfDay()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u.%03u", unsigned(now.wHour),
                  unsigned(now.wMinute), unsigned(now.wSecond), unsigned(now.wMilliseconds));
    return text;
}

std::int64_t steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A library of a GUI program has no standard error to speak of.
void warn(const std::string &) {}

}  // namespace tap::os
