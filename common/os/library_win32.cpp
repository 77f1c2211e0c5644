#include "library.h"

#include "utf16_win32.h"

namespace fiscal::os {

void *loadLibrary(const std::string &path, std::string &error)
{
    // From its full path, and its own imports looked up beside it: a second
    // module even when it has the file name of one already loaded.
    const HMODULE library =
        ::LoadLibraryExW(win32::wide(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr)
        error = loaderError();
    return reinterpret_cast<void *>(library);
}

void *findFunction(void *library, const char *name)
{
    return reinterpret_cast<void *>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

std::string loaderError() { return win32::systemMessage(::GetLastError()); }

bool isModuleOf(void *library, const void *address)
{
    HMODULE module = nullptr;
    return ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                    GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                static_cast<LPCWSTR>(address), &module) &&
           reinterpret_cast<void *>(module) == library;
}

}  // namespace fiscal::os
