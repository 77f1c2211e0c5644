#include "calls.h"

#include <algorithm>
#include <cstdio>
#include <ranges>
#include <thread>

#include "faces.h"
#include "formats.h"
#include "glanceahead.h"
#include "quoted.h"
#include "sharedfile.h"
#include "utf8.h"

namespace impressora {

using fiscal::journal::Call;
using fiscal::journal::Value;

namespace {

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
    const fiscal::faces::Face *face = fiscal::faces::faceOf(function);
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
    // Each call straight into the rows, the line it came from at `offset`.
    Calls *calls = nullptr;  // set at each append: the rows move
    std::uint64_t offset = 0;
    std::vector<std::string_view> lines;  // of the part being appended
    fiscal::journal::GlanceAhead ahead;
    fiscal::journal::Reader reader{fiscal::journal::Reader::OnGlance(
        [this](const fiscal::journal::CallGlance &call) { calls->take(call, offset); })};
};

Calls::Calls() : m_pump(std::make_unique<Pump>()) {}
Calls::~Calls() = default;
Calls::Calls(Calls &&) noexcept = default;
Calls &Calls::operator=(Calls &&) noexcept = default;

void Calls::clear()
{
    const double slow = slowMs;
    std::string path = std::move(m_journalPath);
    *this = Calls();
    slowMs = slow;
    m_journalPath = std::move(path);
}

void Calls::readLinesFrom(std::string journalPath) { m_journalPath = std::move(journalPath); }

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

namespace {
// Calls a mark stands for, at most: a row's line is found by skipping the
// lines after the mark's, a few kilobytes.
constexpr std::size_t kMarkCalls = 64;
}  // namespace

void Calls::take(const fiscal::journal::CallGlance &call, std::uint64_t offset)
{
    // Ten million calls in a few tens of megabytes.
    static_assert(sizeof(Stored) <= 4);
    const fiscal::journal::Stats::Added added = m_stats.add(call);
    const fiscal::journal::Glance &entry = call.glance;
    if (added.function >= m_fromStats.size())
        m_fromStats.push_back(functionIndex(entry.function));  // its first call
    const std::size_t index = m_calls.size();
    if (m_marks.empty() || index - m_marks.back().firstCall >= kMarkCalls ||
        call.line - m_marks.back().line > 0xff)
        m_marks.push_back({index, offset, call.line});
    Stored stored;
    stored.lineStep = static_cast<std::uint8_t>(call.line - m_marks.back().line);
    stored.function = m_fromStats[added.function];
    stored.outcome = static_cast<std::uint8_t>(call.outcome) & 0x7f;
    stored.failed = added.failed;
    // The stand-in's line has its own time; the tap's answer its start's.
    if (call.startLine != 0 && entry.timeOfDayMs)
        m_began.push_back({static_cast<std::uint32_t>(index),
                           static_cast<std::int32_t>(*entry.timeOfDayMs)});
    if (entry.printed) {
        m_printed.add(index, entry.printed->first, entry.printed->second);
        m_printedEnd = entry.printed->second;
    }
    if (entry.powerOff)
        m_powerCuts.push_back(m_printedEnd);
    m_calls.push_back(stored);
}

namespace {
// Fewer lines than this are read a line at a time: threads cost more.
constexpr std::size_t kAheadLines = 4096;
// Threads glancing ahead of the one joining the calls: every other core.
// On a machine busy with other work more of them get more of its time.
constexpr unsigned kAheadThreads = 7;

unsigned aheadThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kAheadThreads);
}
}  // namespace

void Calls::fed(bool read)
{
    if (!read && m_problems.size() < kMaxProblems) {
        const auto &error = m_pump->reader.error();
        m_problems.push_back("linha " + std::to_string(error.line) + ": " + error.what);
    }
}

void Calls::append(std::string_view lines)
{
    if (m_journalPath.empty())
        m_text.append(lines);
    Pump &pump = *m_pump;
    pump.calls = this;
    // Each line without its line end (where it starts tells its offset).
    std::vector<std::string_view> &each = pump.lines;
    each.clear();
    const std::uint64_t from = m_read;
    for (std::string_view rest = lines; !rest.empty();) {
        const auto end = rest.find('\n');
        each.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const auto offsetOf = [&](std::size_t i) {
        return from + static_cast<std::uint64_t>(each[i].data() - lines.data());
    };
    if (each.size() < kAheadLines) {
        // What a driver appends at a time needs no room kept from a large part.
        pump.ahead.release();
        if (each.capacity() > kAheadLines)
            each = std::vector<std::string_view>(each.begin(), each.end());
        for (std::size_t i = 0; i < each.size(); ++i) {
            pump.offset = offsetOf(i);
            fed(pump.reader.feed(each[i]));
        }
    } else {
        // A large part: its lines glanced on other threads while this one
        // joins them into calls, in file order, as above.
        const auto join = [&](std::size_t i, fiscal::journal::Glanced &&glanced) {
            pump.offset = offsetOf(i);
            fed(pump.reader.feed(each[i], std::move(glanced)));
        };
        pump.ahead.each(each, from == 0, aheadThreads(), join);
    }
    m_read = from + lines.size();
    m_running = pump.reader.running();
    for (const Call &call : m_running)
        functionIndex(call.entry.function);
}

std::size_t Calls::count() const { return m_calls.size() + m_running.size(); }

std::size_t Calls::runningCount() const { return m_running.size(); }

const Calls::Mark &Calls::markOf(std::size_t index) const
{
    const auto after = std::upper_bound(
        m_marks.begin(), m_marks.end(), index,
        [](std::size_t at, const Mark &mark) { return at < mark.firstCall; });
    return *(after - 1);
}

std::uint64_t Calls::lineNumberOf(std::size_t index) const
{
    return markOf(index).line + m_calls[index].lineStep;
}

std::string_view Calls::textAt(std::uint64_t offset) const
{
    if (m_journalPath.empty())
        return offset < m_text.size() ? std::string_view(m_text).substr(static_cast<std::size_t>(offset))
                                      : std::string_view();
    // The line ends before the bytes taken in; read on until its end.
    constexpr std::size_t kNearBytes = 64 << 10;
    const auto endIn = [&](std::string_view text) { return text.find('\n') != std::string_view::npos; };
    const auto nearFrom = [&] {
        return std::string_view(m_near).substr(static_cast<std::size_t>(offset - m_nearOffset));
    };
    if (offset < m_nearOffset || offset >= m_nearOffset + m_near.size() || !endIn(nearFrom())) {
        // Mostly the rows just above come next: the bytes before it too.
        const std::uint64_t from = offset - std::min<std::uint64_t>(offset, kNearBytes / 2);
        for (std::size_t bytes = kNearBytes;; bytes *= 2) {
            m_near = readShared(m_journalPath, from, bytes).bytes;
            m_nearOffset = from;
            if (m_near.size() < bytes || offset >= from + m_near.size() || endIn(nearFrom()))
                break;
        }
    }
    if (offset >= m_nearOffset && offset < m_nearOffset + m_near.size())
        return nearFrom();
    return {};
}

std::uint64_t Calls::offsetOf(std::size_t index) const
{
    const Mark &mark = markOf(index);
    std::uint64_t offset = mark.offset;
    for (std::size_t skip = m_calls[index].lineStep; skip > 0; --skip) {
        const std::string_view text = textAt(offset);
        const auto end = text.find('\n');
        if (end == std::string_view::npos)
            return offset;  // the file is shorter now: its row tells
        offset += end + 1;
    }
    return offset;
}

std::string Calls::lineOf(std::uint64_t offset) const
{
    std::string_view line = textAt(offset);
    line = line.substr(0, line.find('\n'));
    // As the reader took it.
    if (offset == 0 && line.starts_with(fiscal::text::kUtf8Bom))
        line.remove_prefix(fiscal::text::kUtf8Bom.size());
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return std::string(line);
}

CallRow Calls::rowOf(const Call &call, std::int64_t nowMs) const
{
    const fiscal::journal::Entry &entry = call.entry;
    CallRow row;
    row.running = call.outcome == Call::Outcome::Running;
    row.function = entry.function;
    row.arguments = argumentsText(entry.args);
    row.answer = answerText(entry.function, call.outcome, entry.code, entry.scripted);
    row.notes = joinedNotes(entry.notes);
    row.journalLine = call.line;
    row.failed = fiscal::journal::failed(call);
    if (entry.printed)
        row.printed = entry.printed;
    if (!row.running) {
        if (entry.timeOfDayMs)
            row.time = timeText(*entry.timeOfDayMs);
        if (entry.durationMs) {
            row.duration = millisecondsText(*entry.durationMs);
            row.slow = *entry.durationMs >= slowMs;
        }
    } else if (entry.timeOfDayMs) {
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
    if (index >= m_calls.size()) {
        if (index - m_calls.size() < m_running.size())
            return rowOf(m_running[index - m_calls.size()], nowMs);
        return {};
    }
    const Stored &stored = m_calls[index];
    Call call;
    call.outcome = static_cast<Call::Outcome>(stored.outcome);
    call.line = static_cast<std::size_t>(lineNumberOf(index));
    fiscal::journal::Parsed parsed = fiscal::journal::parseEntry(lineOf(offsetOf(index)));
    if (parsed.entry) {
        call.entry = std::move(*parsed.entry);
    } else {
        // The file changed under the rows: what is known of the call.
        call.entry.function =
            stored.function < m_functions.size() ? m_functions[stored.function] : "?";
        call.entry.notes.push_back("linha do diário mudou: " + parsed.error);
    }
    // The tap's return line has its own time; the call began at its start.
    const auto began = std::ranges::lower_bound(
        std::views::iota(std::size_t(0), m_began.size()), index, {},
        [&](std::size_t i) { return std::size_t(m_began[i].call); });
    if (*began < m_began.size() && m_began[*began].call == index)
        call.entry.timeOfDayMs = m_began[*began].timeOfDayMs;
    CallRow row = rowOf(call, nowMs);
    row.failed = stored.failed;
    return row;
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
            (!filter.failuresOnly || stored.failed))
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
    return m_printed.callPrinting(offset);
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> Calls::printed(std::size_t index) const
{
    return m_printed.of(index);
}

}  // namespace impressora
