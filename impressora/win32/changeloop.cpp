#include "changeloop.h"

namespace viewer::win32 {
namespace {

// Runs every message waiting; false once the program is told to quit.
bool drain(ViewerWindow &window, int &exitCode)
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

int runChangeLoop(ViewerWindow &window)
{
    int exitCode = 0;
    while (drain(window, exitCode)) {
        // Copied: a handler run below may open another printer.
        const std::vector<void *> handles = window.changeHandles();
        const DWORD count = DWORD(handles.size());
        const DWORD woke = ::MsgWaitForMultipleObjectsEx(
            count, const_cast<HANDLE *>(handles.data()), window.waitMilliseconds(), QS_ALLINPUT,
            MWMO_INPUTAVAILABLE);
        if (woke < WAIT_OBJECT_0 + count)
            window.changed(handles[woke - WAIT_OBJECT_0]);
        else if (woke == WAIT_TIMEOUT)
            window.refresh();
    }
    return exitCode;
}

}  // namespace viewer::win32
