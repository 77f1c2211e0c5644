/*
 * Takes journal lines one at a time, keeps each start line by process until its return or fault
 * comes, and hands the joined call to the callback. A reader works either with full entries or
 * with glances, depending on which callback it was built with, and both share the same joining
 * code. Starts still unanswered come out only when finish() is called, so it has to follow the
 * last line.
 */
#include "reader.h"

#include <algorithm>
#include <type_traits>

#include "utf8.h"

namespace fiscal::journal {

CallGlance glanceOf(const Call &call)
{
    return {call.outcome, call.line, call.startLine, glanceOf(call.entry)};
}

std::string_view journalLine(std::string_view line, bool first)
{
    if (first && line.starts_with(text::kUtf8Bom))
        line.remove_prefix(text::kUtf8Bom.size());
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// A reader without a glance callback passes the line on before counting it, since the other feed()
// counts it itself; counting here too would shift every later line number.
bool Reader::feed(std::string_view line, Glanced &&glanced)
{
    if (!m_onGlance)
        return feed(line);
    ++m_line;
    line = journalLine(line, m_line == 1);
    if (line.empty())
        return true;
    if (!glanced.glance) {
        m_error = {m_line, std::move(glanced.error)};
        return false;
    }
    return took(line, *glanced.glance);
}

// Empty lines are counted but not read, so reported numbers match the file. A line that cannot be
// read sets the error and reaches no callback.
bool Reader::feed(std::string_view line)
{
    ++m_line;
    line = journalLine(line, m_line == 1);
    if (line.empty())
        return true;
    if (m_onGlance) {
        Glanced glanced = glanceEntry(line);
        if (!glanced.glance) {
            m_error = {m_line, std::move(glanced.error)};
            return false;
        }
        return took(line, *glanced.glance);
    }
    Parsed parsed = parseEntry(line);
    if (!parsed.entry) {
        m_error = {m_line, std::move(parsed.error)};
        return false;
    }
    return took(line, *parsed.entry);
}

// Read is Glance or Entry; both offer the fields used before the split, so the pairing rules are
// the same for the two kinds of reader.
template <class Read>
bool Reader::took(std::string_view line, Read &entry)
{
    switch (entry.kind) {
    case Entry::Kind::Note:
        m_notes.emplace_back(m_line, entry.text);
        return true;
    case Entry::Kind::Start:
        // The text is copied because the caller's line need not outlive this feed. A start without
        // a process id is kept under 0.
        m_running[entry.processId.value_or(0)].push_back(
            {m_line, entry.timeOfDayMs, std::string(entry.function), std::string(line)});
        return true;
    case Entry::Kind::Return:
    case Entry::Kind::Fault:
        break;
    }
    const Call::Outcome outcome =
        entry.kind == Entry::Kind::Fault ? Call::Outcome::Fault : Call::Outcome::Returned;
    // The tap: the return joins its process's start of the same function.
    std::optional<Pending> start;
    // An answer without a process id is not joined: it goes out as a call of its own with
    // startLine 0, as does one whose start was not seen.
    if (entry.processId && !m_running.empty())
        start = started(*entry.processId, entry.function);
    if constexpr (std::is_same_v<Read, Glance>) {
        CallGlance call{outcome, m_line, 0, entry};
        if (start) {
            call.startLine = start->line;
            call.glance.timeOfDayMs = start->timeOfDayMs;  // when it began
        }
        m_onGlance(call);
    } else {
        Call call;
        call.outcome = outcome;
        call.line = m_line;
        call.entry = std::move(entry);
        if (start) {
            call.startLine = start->line;
            call.entry.timeOfDayMs = start->timeOfDayMs;
        }
        m_onCall(std::move(call));
    }
    return true;
}

std::optional<Reader::Pending> Reader::started(unsigned long processId, std::string_view function)
{
    auto found = m_running.find(processId);
    if (found == m_running.end())
        return std::nullopt;
    auto &pending = found->second;
    const auto start = std::find_if(pending.begin(), pending.end(),
                                    [&](const Pending &p) { return p.function == function; });
    if (start == pending.end())
        return std::nullopt;
    std::optional<Pending> taken = std::move(*start);
    pending.erase(start);
    // A process with nothing in flight is dropped, so the map does not grow with every process
    // seen and being empty means no call is in flight.
    if (pending.empty())
        m_running.erase(found);
    return taken;
}

Call Reader::runningCall(const Pending &pending) const
{
    Call call;
    call.outcome = Call::Outcome::Running;
    call.line = pending.line;
    call.startLine = pending.line;
    // It read when fed.
    if (Parsed parsed = parseEntry(pending.text); parsed.entry)
        call.entry = std::move(*parsed.entry);
    return call;
}

std::vector<Call> Reader::running() const
{
    std::vector<Call> calls;
    for (const auto &[process, pending] : m_running)
        for (const Pending &each : pending)
            calls.push_back(runningCall(each));
    // The map groups starts by process; sorting by line number, unique to each start, restores
    // journal order across processes.
    std::sort(calls.begin(), calls.end(),
              [](const Call &a, const Call &b) { return a.line < b.line; });
    return calls;
}

std::size_t Reader::runningCount() const
{
    std::size_t count = 0;
    for (const auto &[process, pending] : m_running)
        count += pending.size();
    return count;
}

// The starts are moved out and the map cleared before any callback runs, so a second finish()
// hands out nothing. Glances given here view texts held in `left`, which are gone once this
// returns.
void Reader::finish()
{
    std::vector<Pending> left;
    for (auto &[process, pending] : m_running)
        for (auto &each : pending)
            left.push_back(std::move(each));
    m_running.clear();
    std::sort(left.begin(), left.end(),
              [](const Pending &a, const Pending &b) { return a.line < b.line; });
    for (const Pending &each : left) {
        if (m_onGlance) {
            const Glanced glanced = glanceEntry(each.text);
            if (glanced.glance)
                m_onGlance({Call::Outcome::Running, each.line, each.line, *glanced.glance});
        } else {
            m_onCall(runningCall(each));
        }
    }
}

std::optional<ReadError> readJournal(std::istream &in, const Reader::OnCall &onCall,
                                     std::vector<std::pair<std::size_t, std::string>> *notes)
{
    Reader reader(onCall);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof())
            return ReadError{reader.lines() + 1, "the last line is cut short (no line end)"};
        if (!reader.feed(line))
            return reader.error();
    }
    reader.finish();
    if (notes)
        *notes = reader.notes();
    return std::nullopt;
}

}  // namespace fiscal::journal
