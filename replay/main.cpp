// driver-replay: makes a driver journal's calls again against a driver
// library and shows where its answers differ; --stats sums a journal up.
#include <cstdio>
#include <string>
#include <vector>

#include "console.h"
#include "options.h"
#include "run.h"

int main(int argc, char **argv)
{
    // Paths and the answers' sentences are UTF-8 inside.
    fiscal::os::useUtf8Output();
    const std::vector<std::string> args = fiscal::os::arguments(argc, argv);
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
