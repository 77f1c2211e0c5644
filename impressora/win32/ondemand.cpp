#include "ondemand.h"

#include <string>

namespace impressora::win32::ondemand {

Function address(const wchar_t *library, const char *function)
{
    // As the loader would have found it at the start.
    const HMODULE module = ::LoadLibraryW(library);
    const FARPROC found = module != nullptr ? ::GetProcAddress(module, function) : nullptr;
    if (found == nullptr) {
        const std::string name = function;
        const std::wstring what = std::wstring(library) + L": " + std::wstring(name.begin(), name.end());
        ::FatalAppExitW(0, what.c_str());
    }
    return reinterpret_cast<Function>(found);
}

void comOnThisThread()
{
    static const HRESULT started = ondemand::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)started;  // a failure shows at the call that needed it
}

}  // namespace impressora::win32::ondemand
