/*
 * Builds the menus and their shortcuts, and turns ids back into commands. An item and its
 * accelerator share one id, kFirstCommand plus the command's number, so a click and a key press
 * both lead to menuCommand(), which subtracts it again.
 */
#include "menubar.h"

#include <string>
#include <string_view>
#include <vector>

#include "controlids.h"
#include "utf16_win32.h"

namespace impressora::win32 {

using fiscal::os::win32::wide;

MenuBar buildMenuBar()
{
    const HMENU bar = ::CreateMenu();
    std::vector<ACCEL> accelerators;
    for (const design::Menu &menu : design::menus) {
        const HMENU popup = ::CreatePopupMenu();
        for (const design::MenuItem &item : menu.items) {
            if (item.linuxOnly)
                continue;
            // The count test keeps a separator from opening a popup whose earlier items were
            // skipped.
            if (item.separatorBefore && ::GetMenuItemCount(popup) > 0)
                ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            const UINT id = kFirstCommand + UINT(item.command);
            std::string text = item.text;
            if (item.shortcut != nullptr) {
                text += std::string("\t") + item.shortcut;
                const std::string_view shortcut = item.shortcut;
                // "Ctrl+S" has 6 characters and gives 'S'; capitals and digits equal their virtual
                // key codes. Other shortcuts are shown in the menu but get no accelerator here.
                if (shortcut.starts_with("Ctrl+") && shortcut.size() == 6)
                    accelerators.push_back({FCONTROL | FVIRTKEY, WORD(shortcut[5]), WORD(id)});
            }
            ::AppendMenuW(popup, MF_STRING, id, wide(text).c_str());
        }
        ::AppendMenuW(bar, MF_POPUP, UINT_PTR(popup), wide(menu.title).c_str());
    }
    return {bar, ::CreateAcceleratorTableW(accelerators.data(), int(accelerators.size()))};
}

std::optional<design::Command> menuCommand(int id)
{
    // Quit's number is the upper bound: a command numbered after it would not be recognised.
    if (id >= kFirstCommand && id <= kFirstCommand + int(design::Command::Quit))
        return design::Command(id - kFirstCommand);
    return std::nullopt;
}

}  // namespace impressora::win32
