/*
 * Decides, call by call, which printer conditions hold, by moving the lines of a control file
 * through waiting, active and spent. beginCall clears the shared answer in m_call, takes in a
 * changed file through reread, then has evaluate count the call in each readable line that is not
 * yet spent. Lines are taken in the order they were read, which matters when two switch on the
 * same condition. Changed states go to a status file, from which the first read of a later run
 * picks them up. Time comes in from the caller as microseconds; nothing here reads a clock.
 */
#include "schedule.h"

#include <utility>

#include "files.h"
#include "settings.h"

namespace vprinter {
namespace {

constexpr std::string_view kEmptyStatus = "virtual-printer-control-status 1\n";

// Matches a control line to its copy in the status file, where a tab in the line counts as a
// space: "a\tb" matches "a b". The lengths must agree, which also keeps the index inside both
// texts.
bool sameText(std::string_view line, std::string_view status)
{
    if (line.size() != status.size())
        return false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i] == '\t' ? ' ' : line[i];
        if (c != status[i])
            return false;
    }
    return true;
}

}  // namespace

std::uint64_t nextRandom(std::uint64_t &state)
{
    // The state only steps by a fixed odd number, wrapping at 64 bits, and the mixing below works
    // on a copy, so a seed alone fixes the whole sequence.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

ControlSchedule::ControlSchedule(std::string path)
    : m_path(std::move(path)), m_statusPath(controlStatusPath(m_path))
{
}

void ControlSchedule::reread(std::string text, std::int64_t microseconds)
{
    std::vector<ControlLineStatus> before;
    // Only the first read of a run looks at the status file; later edits carry their states over
    // from m_lines. Keeping the text found in m_written lets writeStatus skip an identical
    // rewrite.
    if (!m_read) {
        std::string status, error;
        if (fiscal::os::readFile(m_statusPath, status, error) == fiscal::os::ReadOutcome::Read) {
            before = parseControlStatus(status);
            m_written = std::move(status);
        }
    }
    std::vector<Line> lines;
    forEachControlLine(text, [&](int number, std::string_view lineText) {
        Line line;
        line.number = number;
        line.text = lineText;
        for (Line &old : m_lines)
            if (old.number == number && old.text == lineText) {
                // Moving the old line keeps its counts, its start time and its place in the random
                // sequence; parsing it again would restart them all.
                line = std::move(old);
                lines.push_back(std::move(line));
                return;
            }
        line.parsed = parseControlLine(lineText, line.problem);
        if (!line.parsed) {
            line.state = LineState::Unreadable;
            warn("VIRTUAL_PRINTER_CONTROL", "\"" + m_path + "\" line " + std::to_string(number) +
                                                ": \"" + line.text + "\" cannot be read (" +
                                                line.problem + "); ignored");
            m_call.notes.push_back("control line " + std::to_string(number) +
                                   " cannot be read: " + line.problem);
        } else {
            line.random = line.parsed->seed;
            line.state = line.parsed->waits() ? LineState::Waiting : LineState::Active;
            line.since = microseconds;
            // A printer started anew goes on from the status its last run left.
            for (const ControlLineStatus &status : before)
                if (status.line == number && sameText(lineText, status.text)) {
                    // A line found waiting in the status file needs no case here: it keeps the
                    // fresh state and zero counts set above.
                    if (status.state == LineState::Spent)
                        line.state = LineState::Spent;
                    else if (status.state == LineState::Active) {
                        line.state = LineState::Active;
                        line.cut = line.parsed->condition == Condition::PowerOff;
                    }
                }
        }
        lines.push_back(std::move(line));
    });
    m_lines = std::move(lines);
    // Moved only now, because the line views handed to the callback point into this text.
    m_text = std::move(text);
    m_read = true;
}

void ControlSchedule::evaluate(Line &line, std::string_view function, std::int64_t microseconds,
                               bool &changed)
{
    const ControlLine &c = *line.parsed;
    // Counted before the start test, so with afterCalls at 3 the calls numbered 1 to 3 leave the
    // line waiting and the fourth starts it.
    ++line.calls;
    const bool isAt = !c.atFunction.empty() && function == c.atFunction;
    if (isAt)
        ++line.atCalls;
    if (line.state == LineState::Waiting) {
        // With both an `at` function and afterCalls, the two must hold in the same call. Reaching
        // the call count during another function does not start the line.
        const bool started = (c.atFunction.empty() || (isAt && line.atCalls >= c.atCall)) &&
                             (!c.afterCalls || line.calls > *c.afterCalls);
        if (!started)
            return;
        line.state = LineState::Active;
        line.since = microseconds;
        changed = true;
    }
    const bool power = c.condition == Condition::PowerOff;
    // A power cut's span is the time without power, from the call it went off in.
    if (c.forMilliseconds && (!power || line.cut) &&
        microseconds - line.since >= c.forMilliseconds * 1000) {
        // The end is exclusive: with forMilliseconds at 2000, a call 2,000,000 microseconds after
        // `since` no longer sees the condition.
        line.state = LineState::Spent;
        changed = true;
        return;
    }
    bool applies = true;
    // Once the power is cut, the function filter and the chance no longer matter: every call finds
    // it off until the line is spent.
    if (!(power && line.cut)) {
        if (!c.onlyFunction.empty() && function != c.onlyFunction)
            return;
        // A draw from 0 to 9999 is compared with hundredths of a percent, so 2500 applies to about
        // one call in four. Calls filtered out above take no draw and leave the sequence where it
        // was.
        if (c.chanceHundredths)
            applies = static_cast<int>(nextRandom(line.random) % 10'000) < *c.chanceHundredths;
    }
    if (power) {
        // A power line whose draw fails leaves before the call count below, so its `for` calls are
        // counted from the cut on. Other lines count a call even when their draw fails.
        if (!applies)
            return;
        if (!line.cut) {
            // Restarting `since` here makes the timed span run from the cut, not from when the
            // line became active.
            line.cut = true;
            line.since = microseconds;
            m_call.powerCut = true;
        }
    }
    // The last counted call still gets the condition: with forCalls at 3, the third call marks the
    // line spent but goes on to the switch, and the fourth skips the line.
    if (c.forCalls && ++line.counted >= c.forCalls) {
        line.state = LineState::Spent;
        changed = true;
    }
    if (!applies)
        return;
    Conditions &on = m_call.conditions;
    const int source = c.scheduled() ? line.number : 0;
    auto set = [&](bool &flag) {
        // The first line to switch a condition on is credited with it; a later line for the same
        // condition leaves the number alone.
        if (!flag)
            m_call.lines[static_cast<std::size_t>(c.condition)] = source;
        flag = true;
    };
    switch (c.condition) {
    case Condition::PaperOut: set(on.paperOut); break;
    case Condition::PaperLow: set(on.paperLow); break;
    case Condition::CoverOpen: set(on.coverOpen); break;
    case Condition::Offline: set(on.offline); break;
    case Condition::PowerOff: set(on.powerOff); break;
    case Condition::Slow:
        // The last slow line decides, as it always has.
        on.slowMilliseconds = c.slowMilliseconds;
        m_call.lines[static_cast<std::size_t>(Condition::Slow)] = source;
        break;
    }
}

// The result refers to m_call and is overwritten by the next beginCall. The notes must be cleared
// before reread, which adds one for each newly read line it cannot parse.
const CallConditions &ControlSchedule::beginCall(std::string_view function,
                                                 std::int64_t microseconds)
{
    m_call.conditions = {};
    m_call.lines = {};
    m_call.powerCut = false;
    m_call.notes.clear();
    const auto outcome = fiscal::os::readRegularFile(m_path, m_buffer, m_error);
    // A file that cannot be read this once keeps what it said.
    bool changed = false;
    if (outcome != fiscal::os::ReadOutcome::Failed && (!m_read || m_buffer != m_text)) {
        reread(m_buffer, microseconds);
        changed = true;
    }
    for (Line &line : m_lines)
        if (line.parsed && line.state != LineState::Spent)
            evaluate(line, function, microseconds, changed);
    // Written after the lines are evaluated, so a new file and the states this call changed go out
    // in one write.
    if (changed)
        writeStatus();
    return m_call;
}

std::vector<ControlLineStatus> ControlSchedule::status() const
{
    std::vector<ControlLineStatus> result;
    result.reserve(m_lines.size());
    for (const Line &line : m_lines)
        result.push_back({line.number, line.state, line.text, line.problem});
    return result;
}

void ControlSchedule::writeStatus()
{
    const std::string text = formatControlStatus(status());
    // No control file and no status file: nothing to tell.
    if (text == (m_written ? std::string_view(*m_written) : kEmptyStatus))
        return;
    // On failure m_written keeps the old text, so the next change of state tries again. The same
    // problem is not warned about twice in a row, but a successful write clears it and a later
    // failure is reported anew.
    if (std::string problem = fiscal::os::replaceFile(m_statusPath, m_statusPath + ".tmp", text);
        !problem.empty()) {
        if (problem != m_writeProblem)
            warn("VIRTUAL_PRINTER_CONTROL",
                 "cannot write \"" + m_statusPath + "\" (" + problem + ")");
        m_writeProblem = std::move(problem);
        return;
    }
    m_writeProblem.clear();
    m_written = text;
}

}  // namespace vprinter
