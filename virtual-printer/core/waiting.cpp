// wait: until the journal holds N calls, the tape N documents, or a
// scheduled control line is spent; woken by the folders' change
// notifications the window waits on, not by reading on a timer.
#include "commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "changewatch.h"
#include "control.h"
#include "printerchoice.h"
#include "session.h"
#include "process.h"
#include "run.h"

namespace vpcli {
namespace {

// Where a folder cannot be watched, read as often as the window does.
constexpr long kReadEveryMs = 250;

bool allDigits(const std::string &text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The control line `wanted` names (its number, or its text) as the
// printer's status file tells it, if it does.
std::optional<vprinter::ControlLineStatus> lineNamed(const std::string &statusPath, const std::string &wanted)
{
    std::string text, error;
    if (readWhole(statusPath, text, error) != Read::Got)
        return std::nullopt;
    const bool byNumber = allDigits(wanted);
    for (const vprinter::ControlLineStatus &line : vprinter::parseControlStatus(text))
        if (byNumber ? std::to_string(line.line) == wanted : line.text == wanted)
            return line;
    return std::nullopt;
}

}  // namespace

int wait(const Command &command, const PrinterFiles &files, std::FILE *err)
{
    const std::string statusPath = files.control.empty() ? std::string() : vprinter::controlStatusPath(files.control);
    if (command.until == Until::Calls && files.journal.empty())
        return said(err, kCannotRun, "this printer keeps no journal (VIRTUAL_PRINTER_JOURNAL is empty)");
    if (command.until == Until::Documents && files.tape.empty())
        return said(err, kCannotRun, "this printer prints on no tape (VIRTUAL_PRINTER_TAPE is empty)");
    if (command.until == Until::Spent && files.control.empty())
        return said(err, kCannotRun, "this printer has no control file (VIRTUAL_PRINTER_CONTROL is empty)");

    // Watching first: a change made while the files are read still wakes.
    impressora::ChangeWatch watch({files.tape, files.journal, files.state, files.control, statusPath});
    impressora::Session view(files);
    const std::int64_t deadline =
        fiscal::os::steadyNanoseconds() + std::int64_t(std::llround(command.timeoutSeconds * 1e9));
    std::string seen;
    for (;;) {
        bool met = false;
        if (command.until == Until::Spent) {
            const auto line = lineNamed(statusPath, command.spent);
            met = line && line->state == vprinter::LineState::Spent;
            seen = line ? "line " + std::to_string(line->line) + " \"" + line->text + "\" is " +
                              vprinter::lineStateName(line->state)
                        : "the printer tells of no line \"" + command.spent + "\"";
        } else {
            while (view.refresh().more) {
            }
            const std::size_t have = command.until == Until::Calls
                                         ? view.calls().count() - view.calls().runningCount()
                                         : view.tape().documentCount();
            met = have >= std::size_t(command.count);
            seen = command.until == Until::Calls ? "the journal holds " + std::to_string(have) + " calls"
                                                 : "the tape holds " + std::to_string(have) + " documents";
        }
        if (met)
            return kDone;
        const std::int64_t left = (deadline - fiscal::os::steadyNanoseconds()) / 1'000'000;
        if (left <= 0)
            break;
        // Where nothing notifies, the wait is only a pause before reading again.
        watch.wait(long(watch.notifies() ? left : std::min<std::int64_t>(left, kReadEveryMs)));
    }
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", command.timeoutSeconds);
    return said(err, kNotDone, std::string("not met in ") + limit + " s: " + seen);
}

}  // namespace vpcli
