// What a program has from whoever started it: its command line's arguments
// and, for a console program, whether a person sits at its input. Texts are
// UTF-8.
#pragma once

#include <string>
#include <vector>

namespace fiscal::os {

// The arguments after the program's name. POSIX: `argv` as it came;
// Windows: the wide command line as the runtime splits it (`argc` and
// `argv`, in the ANSI code page, are not used).
std::vector<std::string> arguments(int argc, char **argv);

// Standard input is a console a person can answer at: a terminal on POSIX;
// on Windows a console, not merely a character device (NUL is one too).
bool inputIsConsole();

// Standard output and error take UTF-8 as it is: the Windows console's
// output code page is set to it; a POSIX terminal takes the bytes already.
void useUtf8Output();

}  // namespace fiscal::os
