#include "boxes.h"

#include <windows.h>

#include "widetext.h"
#include "boxtext.h"

namespace fiscal::win32 {
namespace {

std::wstring modulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring &title()
{
    static std::wstring title =
        fromUtf8(fiscal::defaultApplicationTitle(toUtf8(modulePath())));
    return title;
}

void runBox(std::string_view text, UINT icon)
{
    // No owner and task modal: centred on the screen, and every window of
    // the program waits until the box is closed.
    MessageBoxW(nullptr, fromUtf8(text).c_str(), title().c_str(),
                MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | icon);
}

}  // namespace

void setApplicationTitle(std::wstring newTitle)
{
    title() = std::move(newTitle);
}

const std::wstring &applicationTitle()
{
    return title();
}

void showMessage(std::string_view text)
{
    runBox(text, 0);
}

void showFault(std::string_view text)
{
    runBox(text, MB_ICONSTOP);
}

}  // namespace fiscal::win32
