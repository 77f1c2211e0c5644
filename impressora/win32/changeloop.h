// The window's message loop: it sleeps until a message comes or one of the
// printer folders' change handles is signalled (no polling while nothing
// changes; a timer only where the file system does not notify), with the
// dialog manager's keyboard handling and the menu's shortcuts.
#pragma once

#include "mainwindow.h"

namespace impressora::win32 {

int runChangeLoop(MainWindow &window);

}  // namespace impressora::win32
