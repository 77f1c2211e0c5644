// The program's message loops: the one it runs until its window closes,
// with the dialog manager's keyboard handling (Tab, Shift+Tab, Space,
// Enter) for `window`; and the one a step runs while a driver call is made.
#pragma once

#include <windows.h>

#include "window.h"

namespace fiscal::win32 {

// Runs until the window is closed; returns the exit code it posted.
int runMessageLoop(HWND window);

// Keeps `window` alive during a driver call: paints, moves, sizes and
// answers every message, but drops the keyboard and mouse input meant for
// it, so nothing the user does then is queued for later.
class StepPump final : public EventPump {
public:
    StepPump();
    ~StepPump() override;
    StepPump(const StepPump &) = delete;
    StepPump &operator=(const StepPump &) = delete;

    void attach(HWND window) { m_window = window; }

    void pump(std::chrono::milliseconds timeout) override;
    void wake() override;
    void closeLater() override;

private:
    // Runs every message waiting; false once the program is told to quit.
    bool drain();

    HWND m_window = nullptr;
    HANDLE m_woken = nullptr;
};

}  // namespace fiscal::win32
