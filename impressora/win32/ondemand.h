// The dialogs' and COM's functions, which only a menu choice needs: their
// libraries (comdlg32, shell32, ole32 and what they pull in) are loaded at
// the first call instead of at every start, where under Wine they cost
// about 12 ms.
#pragma once

#include <windows.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

namespace impressora::win32::ondemand {

// The one list: library, then function, as the system's headers declare it.
#define VIEWER_ON_DEMAND_FUNCTIONS(X)          \
    X(L"comdlg32.dll", GetOpenFileNameW)       \
    X(L"comdlg32.dll", GetSaveFileNameW)       \
    X(L"shell32.dll", SHBrowseForFolderW)      \
    X(L"shell32.dll", SHGetPathFromIDListEx)   \
    X(L"ole32.dll", CoInitializeEx)            \
    X(L"ole32.dll", CoCreateInstance)          \
    X(L"ole32.dll", CoTaskMemFree)

// The function's address, its library loaded if it is not yet; a system
// library without it ends the program with a box that names it. Of the
// generic function type, from which any function type may be cast.
using Function = void (*)();
Function address(const wchar_t *library, const char *function);

#define VIEWER_ON_DEMAND_CALL(library, function)                                       \
    template <class... Arguments>                                                      \
    auto function(Arguments... arguments)                                              \
    {                                                                                  \
        static const auto bound =                                                      \
            reinterpret_cast<decltype(&::function)>(address(library, #function));      \
        return bound(arguments...);                                                    \
    }
VIEWER_ON_DEMAND_FUNCTIONS(VIEWER_ON_DEMAND_CALL)
#undef VIEWER_ON_DEMAND_CALL

// COM on this (the window's) thread, for the dialogs and the picture
// encoder: started at the first of them, and left to the process's end.
void comOnThisThread();

}  // namespace impressora::win32::ondemand
