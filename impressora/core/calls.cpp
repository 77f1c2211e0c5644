#include "calls.h"

#include <algorithm>
#include <cstdio>

#include "faces.h"
#include "money.h"
#include "quoted.h"

namespace viewer {

using fiscal::journal::Call;
using fiscal::journal::Value;

namespace {

constexpr std::uint8_t kFailed = 1;
constexpr std::uint8_t kScripted = 2;
constexpr std::size_t kMaxProblems = 1000;
constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;

std::string argumentsText(const std::vector<Value> &args)
{
    std::string text;
    for (const Value &value : args) {
        if (!text.empty())
            text += ", ";
        switch (value.kind) {
        case Value::Kind::Number:
            text += std::to_string(value.number);
            break;
        case Value::Kind::Text:
            text += fiscal::quoted(value.bytes);
            break;
        case Value::Kind::Null:
            text += "null";
            break;
        case Value::Kind::Buffer:
            text += "(buffer)";
            break;
        }
    }
    return text;
}

std::string timeText(std::int64_t ms)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(ms / 3'600'000),
                  static_cast<int>(ms / 60'000 % 60), static_cast<int>(ms / 1000 % 60),
                  static_cast<int>(ms % 1000));
    return text;
}

std::string answerText(std::string_view function, Call::Outcome outcome, std::int32_t code,
                       bool scripted)
{
    switch (outcome) {
    case Call::Outcome::Running:
        return "em curso";
    case Call::Outcome::Fault:
        return "falha";
    case Call::Outcome::Returned:
        break;
    }
    const fiscal::journal::Face *face = fiscal::journal::faceOf(function);
    std::string text = face ? face->decode(function, code) : std::to_string(code);
    if (scripted)
        text += " (roteirizada)";
    return text;
}

std::string joinedNotes(const std::vector<std::string> &notes)
{
    std::string text;
    for (const std::string &note : notes)
        text += (text.empty() ? "" : "; ") + note;
    return text;
}

}  // namespace

struct Calls::Pump {
    std::vector<Call> arrived;
    fiscal::journal::Reader reader{[this](Call &&call) { arrived.push_back(std::move(call)); }};
};

Calls::Calls() : m_pump(std::make_unique<Pump>()), m_noteTexts(1) {}
Calls::~Calls() = default;
Calls::Calls(Calls &&) noexcept = default;
Calls &Calls::operator=(Calls &&) noexcept = default;

void Calls::clear()
{
    const double slow = slowMs;
    *this = Calls();
    slowMs = slow;
}

std::uint16_t Calls::functionIndex(std::string_view name)
{
    if (const auto found = m_functionIndex.find(name); found != m_functionIndex.end())
        return found->second;
    // Past what the index holds (a journal of nothing but odd names), the
    // last one stands for the rest.
    if (m_functions.size() > 0xfffe)
        return 0xffff;
    const auto index = static_cast<std::uint16_t>(m_functions.size());
    m_functions.emplace_back(name);
    m_functionIndex.emplace(std::string(name), index);
    return index;
}

void Calls::take(Call &&call)
{
    m_stats.add(call);
    const fiscal::journal::Entry &entry = call.entry;
    Stored stored;
    stored.arguments = m_arguments.size();
    m_arguments += argumentsText(entry.args);
    stored.line = static_cast<std::uint32_t>(call.line);
    stored.timeOfDayMs = entry.timeOfDayMs ? static_cast<std::int32_t>(*entry.timeOfDayMs) : -1;
    stored.durationMs = entry.durationMs ? static_cast<float>(*entry.durationMs) : -1.0f;
    stored.code = entry.code;
    stored.function = functionIndex(entry.function);
    stored.outcome = static_cast<std::uint8_t>(call.outcome);
    stored.flags = static_cast<std::uint8_t>((fiscal::journal::failed(call) ? kFailed : 0) |
                                             (entry.scripted ? kScripted : 0));
    if (!entry.notes.empty()) {
        std::string notes = joinedNotes(entry.notes);
        const auto found = m_noteIndex.find(notes);
        if (found != m_noteIndex.end()) {
            stored.notes = found->second;
        } else {
            stored.notes = static_cast<std::uint32_t>(m_noteTexts.size());
            m_noteIndex.emplace(notes, stored.notes);
            m_noteTexts.push_back(std::move(notes));
        }
    }
    if (entry.printed) {
        if (!m_printed.empty() && entry.printed->first < m_printed.back().last)
            m_printedInTapeOrder = false;
        m_printed.push_back({entry.printed->first, entry.printed->second, m_calls.size()});
    }
    m_calls.push_back(stored);
}

void Calls::append(std::string_view lines)
{
    Pump &pump = *m_pump;
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        const std::string_view line = lines.substr(0, end);
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        if (!pump.reader.feed(line) && m_problems.size() < kMaxProblems) {
            const auto &error = pump.reader.error();
            m_problems.push_back("linha " + std::to_string(error.line) + ": " + error.what);
        }
        for (Call &call : pump.arrived)
            take(std::move(call));
        pump.arrived.clear();
    }
    m_running = pump.reader.running();
    for (const Call &call : m_running)
        functionIndex(call.entry.function);
}

std::size_t Calls::count() const { return m_calls.size() + m_running.size(); }

std::size_t Calls::runningCount() const { return m_running.size(); }

CallRow Calls::rowOf(const Stored &stored, std::size_t index) const
{
    CallRow row;
    if (stored.timeOfDayMs >= 0)
        row.time = timeText(stored.timeOfDayMs);
    row.function = stored.function < m_functions.size() ? m_functions[stored.function] : "?";
    const std::size_t end =
        index + 1 < m_calls.size() ? m_calls[index + 1].arguments : m_arguments.size();
    row.arguments = m_arguments.substr(stored.arguments, end - stored.arguments);
    const auto outcome = static_cast<Call::Outcome>(stored.outcome);
    row.answer = answerText(row.function, outcome, stored.code, stored.flags & kScripted);
    if (stored.durationMs >= 0) {
        row.duration = millisecondsText(stored.durationMs);
        row.slow = stored.durationMs >= slowMs;
    }
    row.notes = m_noteTexts[stored.notes];
    row.failed = stored.flags & kFailed;
    row.journalLine = stored.line;
    row.printed = printed(index);
    return row;
}

CallRow Calls::rowOf(const Call &call, std::size_t, std::int64_t nowMs) const
{
    const fiscal::journal::Entry &entry = call.entry;
    CallRow row;
    row.function = entry.function;
    row.arguments = argumentsText(entry.args);
    row.answer = answerText(entry.function, call.outcome, entry.code, entry.scripted);
    row.running = true;
    row.notes = joinedNotes(entry.notes);
    row.journalLine = call.line;
    if (entry.timeOfDayMs) {
        row.time = timeText(*entry.timeOfDayMs);
        std::int64_t soFar = nowMs - *entry.timeOfDayMs;
        if (soFar < 0)
            soFar += kDayMs;  // past midnight
        row.duration = millisecondsText(double(soFar));
        row.slow = double(soFar) >= slowMs;
    }
    return row;
}

CallRow Calls::row(std::size_t index, std::int64_t nowMs) const
{
    if (index < m_calls.size())
        return rowOf(m_calls[index], index);
    if (index - m_calls.size() < m_running.size())
        return rowOf(m_running[index - m_calls.size()], index, nowMs);
    return {};
}

std::vector<std::size_t> Calls::filtered(const CallFilter &filter) const
{
    std::vector<std::size_t> rows;
    std::optional<std::uint16_t> function;
    if (!filter.function.empty()) {
        const auto found = m_functionIndex.find(filter.function);
        if (found == m_functionIndex.end())
            return rows;
        function = found->second;
    }
    for (std::size_t i = 0; i < m_calls.size(); ++i) {
        const Stored &stored = m_calls[i];
        if ((!function || stored.function == *function) &&
            (!filter.failuresOnly || (stored.flags & kFailed)))
            rows.push_back(i);
    }
    if (filter.failuresOnly)
        return rows;  // a running call has not failed yet
    for (std::size_t i = 0; i < m_running.size(); ++i)
        if (filter.function.empty() || m_running[i].entry.function == filter.function)
            rows.push_back(m_calls.size() + i);
    return rows;
}

std::vector<std::string> Calls::functions() const { return m_functions; }

std::vector<fiscal::journal::FunctionFigures> Calls::summary() const
{
    if (m_running.empty())
        return m_stats.figures();
    fiscal::journal::Stats stats = m_stats;
    for (const Call &call : m_running)
        stats.add(call);
    return stats.figures();
}

std::optional<std::size_t> Calls::callPrinting(std::uint64_t offset) const
{
    const auto holds = [offset](const Printed &printed) {
        return printed.first <= offset && offset < printed.last;
    };
    if (m_printedInTapeOrder) {
        const auto after = std::upper_bound(
            m_printed.begin(), m_printed.end(), offset,
            [](std::uint64_t value, const Printed &printed) { return value < printed.first; });
        if (after != m_printed.begin() && holds(*(after - 1)))
            return (after - 1)->call;
        return std::nullopt;
    }
    // The tape started again under a journal that went on: the newest wins.
    const auto found = std::find_if(m_printed.rbegin(), m_printed.rend(), holds);
    if (found == m_printed.rend())
        return std::nullopt;
    return found->call;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> Calls::printed(std::size_t index) const
{
    const auto found = std::lower_bound(
        m_printed.begin(), m_printed.end(), index,
        [](const Printed &printed, std::size_t value) { return printed.call < value; });
    if (found == m_printed.end() || found->call != index)
        return std::nullopt;
    return std::pair{found->first, found->last};
}

}  // namespace viewer
