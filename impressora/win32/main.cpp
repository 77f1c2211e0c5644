// The virtual printer's window for Windows: which printer to show (the
// command line, else the drivers' settings, else the first of the two
// programs' folders that exists), the window and its loop.
#include <windows.h>
#include <commctrl.h>

#include "changeloop.h"
#include "paths.h"
#include "printerfolder.h"
#include "utf16_win32.h"
#include "impressoradesign.h"
#include "mainwindow.h"

namespace {

using fiscal::os::win32::wide;

impressora::PrinterFiles defaultPrinter()
{
    const std::vector<impressora::KnownFolder> known = impressora::knownFolders();
    for (const impressora::KnownFolder &folder : known) {
        if (fiscal::os::isFolder(folder.folder))
            return impressora::filesInFolder(folder.folder);
    }
    if (known.empty())
        return {};  // no user folder at all: the window shows nothing until one is opened
    return impressora::filesInFolder(known.front().folder);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS;
    ::InitCommonControlsEx(&controls);

    impressora::Choice choice = impressora::chooseFromArguments(fiscal::os::win32::arguments());
    if (!choice.error.empty()) {
        ::MessageBoxW(nullptr, wide(impressora::design::opening.cannotOpen + choice.error).c_str(),
                      wide(impressora::design::kProgramName).c_str(), MB_OK | MB_ICONERROR);
        return 2;
    }
    if (!choice.files)
        choice.files = impressora::filesFromEnvironment();
    impressora::PrinterFiles files = choice.files ? *choice.files : defaultPrinter();
    int exitCode = 0;
    {
        impressora::win32::MainWindow window(instance, std::move(files));
        window.show(showCommand);
        exitCode = impressora::win32::runChangeLoop(window);
    }
    return exitCode;
}
