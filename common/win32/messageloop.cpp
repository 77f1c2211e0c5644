/*
 * Holds the program's main loop and the pump a step uses to keep the window answering.
 * StepPump::pump runs what is queued, waits for a message, a wake() or the timeout, and runs what
 * a message brought. A WM_QUIT met there is posted again, so it still ends the main loop.
 */
#include "messageloop.h"

namespace fiscal::win32 {
namespace {

bool isInput(UINT message)
{
    // Mouse moves are let through, and so are clicks on the caption and borders, which are
    // non-client messages outside this range.
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEMOVE);
}

}  // namespace

int runMessageLoop(HWND window)
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// The event resets itself when a wait takes it, and stays set until then, so a wake() that comes
// before the wait is not lost.
StepPump::StepPump() : m_woken(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

StepPump::~StepPump()
{
    if (m_woken != nullptr)
        CloseHandle(m_woken);
}

void StepPump::pump(std::chrono::milliseconds timeout)
{
    if (!drain())
        return;
    const DWORD wait = timeout.count() < 0 ? INFINITE : static_cast<DWORD>(timeout.count());
    // MWMO_INPUTAVAILABLE also returns for messages already seen but still queued, which a plain
    // wait would sleep on.
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(1, &m_woken, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    // With one handle, index 1 means messages; a wake or a timeout returns without another drain.
    if (woke == WAIT_OBJECT_0 + 1)
        drain();
}

bool StepPump::drain()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // For the program's own loop, once the step is over.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (isInput(message.message) &&
            (message.hwnd == m_window || IsChild(m_window, message.hwnd)))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

void StepPump::wake()
{
    SetEvent(m_woken);
}

void StepPump::closeLater()
{
    PostMessageW(m_window, WM_CLOSE, 0, 0);
}

}  // namespace fiscal::win32
