#include "console.h"

#include <cstdlib>

#include "utf16_win32.h"

namespace fiscal::os {

std::vector<std::string> win32::arguments()
{
    std::vector<std::string> result;
    // The runtime's own split, there for a program with a wide entry point
    // (no shell library loaded at the start for it).
    if (__wargv != nullptr) {
        for (int i = 1; i < __argc; ++i)
            result.push_back(narrow(__wargv[i]));
        return result;
    }
    using Split = LPWSTR *(WINAPI *)(LPCWSTR, int *);
    const HMODULE shell = ::LoadLibraryW(L"shell32.dll");
    const auto split = shell ? reinterpret_cast<Split>(
                                   reinterpret_cast<void *>(::GetProcAddress(shell, "CommandLineToArgvW")))
                             : nullptr;
    int count = 0;
    if (LPWSTR *words = split ? split(::GetCommandLineW(), &count) : nullptr) {
        for (int i = 1; i < count; ++i)
            result.push_back(narrow(words[i]));
        ::LocalFree(words);
    }
    return result;
}

std::vector<std::string> arguments(int, char **) { return win32::arguments(); }

bool inputIsConsole()
{
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

void useUtf8Output() { ::SetConsoleOutputCP(CP_UTF8); }

}  // namespace fiscal::os
