// The replay's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace replay {

struct Options {
    std::string journal;
    std::string driver;
    bool stats = false;
    bool first = false;
    bool paced = false;
    bool json = false;
    bool yes = false;
    std::optional<long> timeoutMs;
    std::vector<std::string> ignored;  // functions whose answers are not compared
};

extern const char *const kUsage;

// Reads the arguments after the program's name; an error says what is wrong.
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
    bool help = false;
};
ParsedOptions parseOptions(const std::vector<std::string> &args);

}  // namespace replay
