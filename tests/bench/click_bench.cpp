// Per click, through the real programs on the stand-in drivers: the time
// from the click to the step's first driver call, and from its last call to
// the next input the window takes (its box, or its own loop again). The
// driver journals when each call began and ended; the robot logs when it
// clicked, when the click returned and when each box opened, on the same
// clock.
// Usage: click_bench [clicks]   (default 30 per program)
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "programrun.h"

namespace {

struct Subject {
    const char *name;
    const char *path;
    const char *button;  // a one-step button
};

struct Call {
    qint64 start, end;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void measure(const Subject &subject, int clicks)
{
    QStringList script = {"clockboxes"};
    for (int i = 0; i < clicks; ++i)
        script << "clock clicked" << QString("click %1").arg(subject.button) << "clock returned";
    script << "quit";
    fiscal::test::ProgramRun run(subject.path);
    run.env("VIRTUAL_PRINTER_JOURNAL_TIMES", "1");
    const fiscal::test::Outcome outcome = run.run(script);

    static const QRegularExpression times(R"(us (\d+)-(\d+)\]$)");
    std::vector<Call> calls;
    for (const QString &line : outcome.journal) {
        const auto match = times.match(line);
        if (match.hasMatch())
            calls.push_back({match.captured(1).toLongLong(), match.captured(2).toLongLong()});
    }
    auto clocks = [&](const QString &label) {
        std::vector<qint64> at;
        for (const QString &line : fiscal::test::matching(outcome.log, "^clock " + label + " "))
            at.push_back(line.section(' ', 2).toLongLong());
        return at;
    };
    const std::vector<qint64> clicked = clocks("clicked");
    const std::vector<qint64> returned = clocks("returned");
    const std::vector<qint64> boxes = clocks("box");

    std::vector<double> toFirst, fromLast;
    for (std::size_t i = 0; i < clicked.size() && i < returned.size(); ++i) {
        std::vector<Call> mine;
        for (const Call &call : calls) {
            if (call.start >= clicked[i] && call.end <= returned[i])
                mine.push_back(call);
        }
        if (mine.empty())
            continue;
        const qint64 first = mine.front().start;
        const qint64 last = mine.back().end;
        qint64 next = returned[i];
        for (qint64 box : boxes) {
            if (box >= last && box < next)
                next = box;
        }
        toFirst.push_back((first - clicked[i]) / 1000.0);
        fromLast.push_back((next - last) / 1000.0);
    }
    std::printf("%-9s %-9s clicks %3zu   click to first call %7.3f ms   last call to next input %7.3f ms (medians)\n",
                subject.name, subject.button, toFirst.size(), median(toFirst), median(fromLast));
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
