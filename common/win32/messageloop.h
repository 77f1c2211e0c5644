// The program's one message loop, with the dialog manager's keyboard
// handling (Tab, Shift+Tab, Space, Enter) for `window`.
#pragma once

#include <windows.h>

namespace fiscal::win32 {

// Runs until the window is closed; returns the exit code it posted.
int runMessageLoop(HWND window);

}  // namespace fiscal::win32
