#include "changeloop.h"

namespace impressora::win32 {
namespace {

// Runs every message waiting; false once the program is told to quit.
bool drain(MainWindow &window, int &exitCode)
{
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            exitCode = int(message.wParam);
            return false;
        }
        const HWND hwnd = window.handle();
        if (hwnd != nullptr && ::TranslateAcceleratorW(hwnd, window.accelerators(), &message))
            continue;
        if (hwnd != nullptr && ::IsDialogMessageW(hwnd, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return true;
}

}  // namespace

int runChangeLoop(MainWindow &window)
{
    int exitCode = 0;
    while (drain(window, exitCode)) {
        // Asked again each time: a message handled above may have opened
        // another printer.
        const auto woke = window.changeWatch().waitOrMessage(window.waitMilliseconds());
        if (woke == ChangeWatch::Woke::Change)
            window.changed();
        else if (woke == ChangeWatch::Woke::Timeout)
            window.refresh();
    }
    return exitCode;
}

}  // namespace impressora::win32
