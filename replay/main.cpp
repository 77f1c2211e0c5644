// driver-replay: makes a driver journal's calls again against a driver
// library and shows where its answers differ; --stats sums a journal up.
#include <cstdio>
#include <string>
#include <vector>

#include "options.h"
#include "run.h"

#ifdef _WIN32
#include "utf16_win32.h"

int wmain(int argc, wchar_t **argv)
{
    // Paths and the answers' sentences are UTF-8 inside.
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(fiscal::os::win32::narrow(argv[i]));
#else
int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
#endif
    const auto parsed = replay::parseOptions(args);
    if (parsed.help) {
        std::fputs(replay::kUsage, stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "driver-replay: %s\n%s", parsed.error.c_str(), replay::kUsage);
        return 2;
    }
    return replay::run(*parsed.options, replay::standardTerminal(), stdout, stderr);
}
