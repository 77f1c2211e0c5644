/*
 * Puts the replay's questions on standard error, leaving standard output to the report, and reads
 * answers from standard input through one shared object.
 */
#include <cstdio>
#include <iostream>
#include <string>

#include "console.h"
#include "run.h"

namespace replay {
namespace {

class StandardTerminal final : public Terminal {
public:
    bool present() const override { return fiscal::os::inputIsConsole(); }
    std::string ask(const std::string &question) override
    {
        std::fprintf(stderr, "%s", question.c_str());
        std::fflush(stderr);
        std::string answer;
        // At end of input the answer stays empty.
        std::getline(std::cin, answer);
        if (!answer.empty() && answer.back() == '\r')
            answer.pop_back();
        return answer;
    }
};

}  // namespace

Terminal &standardTerminal()
{
    // Built on the first call, then shared by later callers.
    static StandardTerminal terminal;
    return terminal;
}

}  // namespace replay
