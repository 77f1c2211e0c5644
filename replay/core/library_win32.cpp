/*
 * Loads a DLL from a UTF-8 path and finds its exports by name. The path is widened for the loader,
 * and a failed load comes back through error as the system's message in UTF-8.
 */
#include "library.h"

#include <windows.h>

namespace replay {
namespace {

std::wstring wide(const std::string &text)
{
    // The length -1 makes the count include the closing NUL: "abc" gives 4, and the string is made
    // 3 long. A failed conversion gives 0 and so an empty string.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(size > 0 ? size - 1 : 0, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
    return out;
}

std::string systemMessage(DWORD code)
{
    wchar_t *buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores a new buffer's address in the pointer, hence the
    // cast, and LocalFree must release it. IGNORE_INSERTS is needed because no values are supplied
    // for placeholders in the message.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::string message;
    if (length > 0) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, buffer, int(length), nullptr, 0, nullptr, nullptr);
        message.assign(size, '\0');
        WideCharToMultiByte(CP_UTF8, 0, buffer, int(length), message.data(), size, nullptr, nullptr);
    }
    LocalFree(buffer);
    // System messages usually end in a full stop and a line break, which would break up the line
    // they are shown in.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    // The number stays even when the system has no text for the code.
    return "error " + std::to_string(code) + (message.empty() ? "" : ": " + message);
}

class Win32Library final : public Library {
public:
    explicit Win32Library(HMODULE module) : m_module(module) {}
    // Left loaded: a driver may keep threads or handlers of its own.
    void *function(const char *name) const override
    {
        return reinterpret_cast<void *>(GetProcAddress(m_module, name));
    }

private:
    HMODULE m_module;
};

}  // namespace

std::unique_ptr<Library> loadLibrary(const std::string &path, std::string &error)
{
    if (path.find_first_of("\\/") == std::string::npos) {
        error = "\"" + path + "\" is not a path: give the library's full path";
        return nullptr;
    }
    // Its own folder is searched for what it imports, as for a program's DLL.
    HMODULE module = LoadLibraryExW(wide(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        // Read straight after the failure, before another system call can replace it.
        error = systemMessage(GetLastError());
        return nullptr;
    }
    return std::make_unique<Win32Library>(module);
}

}  // namespace replay
