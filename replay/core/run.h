// The replay as the command runs it, from its options to its exit status:
// 0 all the same, 1 some differ, 2 it cannot run (saying why on `err`).
#pragma once

#include <cstdio>
#include <string>

#include "options.h"

namespace replay {

// Where the question before lasting calls is asked.
class Terminal {
public:
    virtual ~Terminal() = default;
    virtual bool present() const = 0;
    // Shows `question` and reads the answer line.
    virtual std::string ask(const std::string &question) = 0;
};

// Standard input and standard error, when standard input is a terminal.
Terminal &standardTerminal();

int run(const Options &options, Terminal &terminal, std::FILE *out, std::FILE *err);

}  // namespace replay
