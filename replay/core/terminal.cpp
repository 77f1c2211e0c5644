#include <cstdio>
#include <iostream>
#include <string>

#include "run.h"

#ifdef _WIN32
#include <io.h>
#define REPLAY_ISATTY(fd) _isatty(fd)
#else
#include <unistd.h>
#define REPLAY_ISATTY(fd) isatty(fd)
#endif

namespace replay {
namespace {

class StandardTerminal final : public Terminal {
public:
    bool present() const override { return REPLAY_ISATTY(0) != 0; }
    std::string ask(const std::string &question) override
    {
        std::fprintf(stderr, "%s", question.c_str());
        std::fflush(stderr);
        std::string answer;
        std::getline(std::cin, answer);
        if (!answer.empty() && answer.back() == '\r')
            answer.pop_back();
        return answer;
    }
};

}  // namespace

Terminal &standardTerminal()
{
    static StandardTerminal terminal;
    return terminal;
}

}  // namespace replay
