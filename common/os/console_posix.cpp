/*
 * Answers from argv and isatty alone; with argc 0 or 1 the argument list is empty.
 */
#include "console.h"

#include <unistd.h>

namespace fiscal::os {

std::vector<std::string> arguments(int argc, char **argv)
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

bool inputIsConsole() { return ::isatty(STDIN_FILENO) != 0; }

void useUtf8Output() {}

}  // namespace fiscal::os
