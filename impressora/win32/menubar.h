// The window's menu bar, built from the design's menus, and the keyboard
// shortcuts of its items as an accelerator table.
#pragma once

#include <windows.h>

#include <optional>

#include "impressoradesign.h"

namespace impressora::win32 {

struct MenuBar {
    HMENU bar;
    HACCEL accelerators;  // the owner destroys it
};

MenuBar buildMenuBar();

// The command a menu item's (or accelerator's) id stands for; none for
// another control's id.
std::optional<design::Command> menuCommand(int id);

}  // namespace impressora::win32
