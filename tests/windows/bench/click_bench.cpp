// Per click, through a real Windows program under Wine on its stand-in DLL,
// driven from outside by the robot: the time from the click to the step's
// first driver call, and from its last call to the window taking input
// again (its box, found by polling every few milliseconds, or the click's
// end). The driver journals when each call began and ended; the robot logs
// when it clicked, found a box and saw the click end, on the same steady
// clock. Built once per program (both name their handlers TForm1Handlers).
// Usage: click_bench [clicks]   (default 20)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "clickfigures.h"
#include "programrun.h"
#if defined(CLICKS_OF_KESTA)
#include "princdesign.h"
#else
#include "unit1design.h"
#endif

namespace {

#if defined(CLICKS_OF_KESTA)
constexpr const char *kName = "Kesta";
constexpr const char *kButton = "Button13";  // opens the drawer: one call, then its box
#else
constexpr const char *kName = "cupomtef";
constexpr const char *kButton = "Button7";  // feeds paper: three calls, no box
#endif

}  // namespace

int main(int argc, char *argv[])
{
    const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
#if defined(CLICKS_OF_KESTA)
    fiscal::test::ProgramRun run(KESTA_PATH, L"Kesta-4QMW",
                                 fiscal::test::designNames(kesta::princDesign));
#else
    fiscal::test::ProgramRun run(CUPOMTEF_PATH, L"Emitindo o Cupom Fiscal com Comprovante TEF",
                                 fiscal::test::designNames(cupomtef::unit1Design));
#endif
    run.env(L"VIRTUAL_PRINTER_JOURNAL_TIMES", L"1");
    const std::string click = std::string("click ") + kButton;
    std::vector<const char *> script = {"clockboxes"};
    for (int i = 0; i < clicks; ++i) {
        script.push_back("clock clicked");
        script.push_back(click.c_str());
        script.push_back("clock returned");
    }
    script.push_back("quit");
    const fiscal::test::Outcome outcome = run.run(script);
    if (!outcome.failure.empty()) {
        std::fprintf(stderr, "%s\n", outcome.failure.c_str());
        return 1;
    }

    auto clocks = [&](const std::string &label) {
        std::vector<long long> at;
        for (const std::string &line : fiscal::test::matching(outcome.log, "^clock " + label + " "))
            at.push_back(std::stoll(line.substr(line.rfind(' ') + 1)));
        return at;
    };
    const fiscal::bench::ClickFigures figures = fiscal::bench::clickFigures(
        outcome.journal, clocks("clicked"), clocks("returned"), clocks("box"));
    std::printf("%-9s %-9s clicks %3zu   click to first call %7.3f ms   last call to next input %7.3f ms (medians)\n",
                kName, kButton, figures.toFirstCall.size(), fiscal::bench::median(figures.toFirstCall),
                fiscal::bench::median(figures.fromLastCall));
    return 0;
}
