// Kesta for Windows: the application title "Kesta" on every box and in the
// task bar, the panel window captioned "Kesta-4QMW", and the message loop.
#include <windows.h>

#include "Princ.h"
#include "applicationwindow.h"
#include "boxes.h"
#include "drivercalls.h"
#include "driverthread.h"
#include "linkeddrivermarv3.h"
#include "messageloop.h"
#include "resources.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // No manifest: the classic controls, which user32 itself provides, so
    // the common controls library is not even loaded.
    const auto icon = [instance](int size) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                                             size, size, LR_DEFAULTCOLOR));
    };
    const HICON bigIcon = icon(GetSystemMetrics(SM_CXICON));
    const HICON smallIcon = icon(GetSystemMetrics(SM_CXSMICON));

    const std::wstring title = L"Kesta";
    fiscal::win32::setApplicationTitle(title);
    fiscal::win32::ApplicationWindow application(instance, title, bigIcon, smallIcon);

    // Every driver call of the program's life is made on this one thread.
    fiscal::DriverThread driverThread;
    fiscal::DriverRoute route(driverThread);
    kesta::LinkedDriverMarv3 driver(route);
    TForm1 form(driver, route);
    form.create(instance, bigIcon, smallIcon, application.handle());
    application.setMainWindow(form.handle());
    form.show(showCommand);
    return fiscal::win32::runMessageLoop(form.handle());
}
