// cupomtef for Windows: the walkthrough window and the message loop. The
// boxes keep the platform's default title, the program file's name.
#include <windows.h>
#include <commctrl.h>

#include "Unit1.h"
#include "drivercalls.h"
#include "driverthread.h"
#include "linkeddriverq7.h"
#include "messageloop.h"
#include "resources.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // Version 6 of the common controls, as the manifest asks, draws themed.
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const auto icon = [instance](int size) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                                             size, size, LR_DEFAULTCOLOR));
    };

    // Every driver call of the program's life is made on this one thread.
    fiscal::DriverThread driverThread;
    fiscal::DriverRoute route(driverThread);
    LinkedDriverQ7 driver(route);
    TForm1 form(driver, route);
    form.create(instance, icon(GetSystemMetrics(SM_CXICON)), icon(GetSystemMetrics(SM_CXSMICON)));
    form.show(showCommand);
    return fiscal::win32::runMessageLoop(form.handle());
}
