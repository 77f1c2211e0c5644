#include <cstdio>
#include <iostream>
#include <string>

#include "run.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace replay {
namespace {

class StandardTerminal final : public Terminal {
public:
    bool present() const override
    {
#ifdef _WIN32
        // A console, not merely a character device: NUL is one too.
        DWORD mode = 0;
        return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
#else
        return isatty(STDIN_FILENO) != 0;
#endif
    }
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
