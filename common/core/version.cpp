/*
 * Answers --version from the command line alone: answeredVersion looks for the option, writes the
 * text and returns true, or returns false having written nothing.
 */
#include "version.h"

#include <cstdio>

namespace fiscal {

std::string_view version() { return FISCAL_VERSION; }

std::string versionText(std::string_view program)
{
    return std::string(program) + " " + std::string(version()) +
           " (fiscal-printer-tools)\n"
           "Copyright (c) 2026 The fiscal-printer-tools developers\n"
           "Released under the MIT licence: free to use, copy, change and share, "
           "with no warranty.\n";
}

bool asksForVersion(int argc, const char *const *argv)
{
    // Starts at 1 because argv[0] is conventionally the program's name; the match is exact, so
    // "--version=1" does not count.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--version")
            return true;
    return false;
}

bool answeredVersion(int argc, const char *const *argv, std::string_view program)
{
    if (!asksForVersion(argc, argv))
        return false;
    const std::string text = versionText(program);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
}

}  // namespace fiscal
