// Per click, through the real programs on the stand-in drivers: the time
// from the click to the step's first driver call, and from its last call to
// the next input the window takes (its box, or its own loop again). The
// driver journals when each call began and ended; the robot logs when it
// clicked, when the click returned and when each box opened, on the same
// clock.
// Usage: click_bench [clicks]   (default 30 per program)
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "clickfigures.h"
#include "programrun.h"

namespace {

struct Subject {
    const char *name;
    const char *path;
    const char *button;  // a one-step button
};

void measure(const Subject &subject, int clicks)
{
    QStringList script = {"clockboxes"};
    for (int i = 0; i < clicks; ++i)
        script << "clock clicked" << QString("click %1").arg(subject.button) << "clock returned";
    script << "quit";
    fiscal::test::ProgramRun run(subject.path);
    run.env("VIRTUAL_PRINTER_JOURNAL_TIMES", "1");
    const fiscal::test::Outcome outcome = run.run(script);

    auto clocks = [&](const QString &label) {
        std::vector<long long> at;
        for (const QString &line : fiscal::test::matching(outcome.log, "^clock " + label + " "))
            at.push_back(line.section(' ', 2).toLongLong());
        return at;
    };
    std::vector<std::string> journal;
    for (const QString &line : outcome.journal)
        journal.push_back(line.toStdString());
    const fiscal::bench::ClickFigures figures = fiscal::bench::clickFigures(
        journal, clocks("clicked"), clocks("returned"), clocks("box"));
    std::printf("%-9s %-9s clicks %3zu   click to first call %7.3f ms   last call to next input %7.3f ms (medians)\n",
                subject.name, subject.button, figures.toFirstCall.size(),
                fiscal::bench::median(figures.toFirstCall), fiscal::bench::median(figures.fromLastCall));
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const Subject subjects[] = {
        {"cupomtef", CUPOMTEF_PATH, "Button7"},  // feeds paper: three calls, no box
        {"Kesta", KESTA_PATH, "Button13"},       // opens the drawer: one call, then its box
    };
    for (const Subject &subject : subjects)
        measure(subject, clicks);
    return 0;
}
