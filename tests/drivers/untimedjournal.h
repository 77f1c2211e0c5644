// A stand-in journal line without the times it carries by default: the time
// of day and process id it starts with and its "us <start>-<end>" note, so a
// test compares what was called and answered.
#pragma once

#include <regex>
#include <string>

namespace vprinter::test {

inline std::string untimed(const std::string &line)
{
    static const std::regex wallClock(R"(^\d\d:\d\d:\d\d\.\d{3} \d+ )");
    static const std::regex steady(R"((?: \[us \d+-\d+\]|; us \d+-\d+(\]))$)");
    return std::regex_replace(std::regex_replace(line, wallClock, ""), steady, "$1");
}

}  // namespace vprinter::test
