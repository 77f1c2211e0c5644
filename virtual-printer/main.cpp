// virtual-printer: the virtual printer's files from a script or a test:
// its status, its conditions, its snapshots, its tape, and waiting on it.
#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"
#include "run.h"
#include "version.h"

#ifdef _WIN32
#include <windows.h>

#include "utf16_win32.h"
#include "win32pictures.h"

int wmain(int argc, wchar_t **argv)
{
    // Paths, the tape and the memory's words are UTF-8 inside.
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(fiscal::os::win32::narrow(argv[i]));
    vpcli::Win32Pictures pictures;
#else
#include "qtpictures.h"

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    vpcli::QtPictures pictures;
#endif
    const auto parsed = vpcli::parseCommand(args);
    if (parsed.help) {
        std::fputs(vpcli::kUsage, stdout);
        return vpcli::kDone;
    }
    if (parsed.version) {
        std::fputs(fiscal::versionText("virtual-printer").c_str(), stdout);
        return vpcli::kDone;
    }
    if (!parsed.command) {
        std::fprintf(stderr, "virtual-printer: %s\n%s", parsed.error.c_str(), vpcli::kUsage);
        return vpcli::kCannotRun;
    }
    return vpcli::run(*parsed.command, pictures, stdout, stderr);
}
