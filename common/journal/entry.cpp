/*
 * Reads a journal line from left to right through a view, `rest`, that loses its front as each
 * piece is recognised. The template read does this for both parseEntry and glanceEntry, and the
 * overloads of takeValue and keepNote decide what is stored, so both take the same lines and give
 * the same errors. The order is fixed: optional time and process, a tap note or a function name,
 * the arguments, then a start, a fault or a code with its tail. A Glance holds views, so the line
 * or Entry behind it must outlive it.
 */
#include "entry.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "quoted.h"

namespace fiscal::journal {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

template <class Number>
std::optional<Number> numberAt(std::string_view &rest)
{
    Number value{};
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // A number too large for the type fails as missing digits do, and `rest` stays where it was.
    // Leading blanks and plus signs are not accepted, nor is a minus for an unsigned type.
    if (error != std::errc{} || end == rest.data())
        return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return value;
}

// Words are literals: compared inline, as each line takes a dozen.
template <std::size_t N>
bool take(std::string_view &rest, const char (&word)[N])
{
    // N counts the literal's closing zero byte. `rest` moves only on a match, so callers can try
    // one word after another.
    constexpr std::size_t length = N - 1;
    if (rest.size() < length || std::memcmp(rest.data(), word, length) != 0)
        return false;
    rest.remove_prefix(length);
    return true;
}

// "HH:MM:SS.mmm <pid> ", as the tap starts each line.
template <class Read>
void takeTimeAndProcess(std::string_view &rest, Read &entry)
{
    const std::string_view at = rest;
    // The length is checked before any character is indexed. Only the shape counts, not the
    // ranges: 99:99:99.999 passes. A line without this start is no error here; it is read on from
    // its first character with time and process unset.
    if (at.size() < 14 || !isDigit(at[0]) || !isDigit(at[1]) || at[2] != ':' || !isDigit(at[3]) ||
        !isDigit(at[4]) || at[5] != ':' || !isDigit(at[6]) || !isDigit(at[7]) || at[8] != '.' ||
        !isDigit(at[9]) || !isDigit(at[10]) || !isDigit(at[11]) || at[12] != ' ')
        return;
    auto field = [&](std::size_t from, std::size_t length) {
        std::int64_t value = 0;
        for (std::size_t i = from; i < from + length; ++i)
            value = value * 10 + (at[i] - '0');
        return value;
    };
    std::string_view after = at.substr(13);
    const auto process = numberAt<unsigned long>(after);
    // Nothing is stored or consumed until both parts have matched, so a time without a process id
    // leaves `entry` and `rest` untouched.
    if (!process || !take(after, " "))
        return;
    // 14:03:05.655 becomes ((14 * 60 + 3) * 60 + 5) * 1000 + 655 = 50585655.
    entry.timeOfDayMs =
        ((field(0, 2) * 60 + field(3, 2)) * 60 + field(6, 2)) * 1000 + field(9, 3);
    entry.processId = *process;
    rest = after;
}

bool isNameCharacter(char c)
{
    return isDigit(c) || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::optional<Value> valueAt(std::string_view &rest)
{
    Value value;
    if (take(rest, "null")) {
        value.kind = Value::Kind::Null;
    } else if (take(rest, "(buffer)")) {
        value.kind = Value::Kind::Buffer;
    } else if (rest.starts_with('"')) {
        // The pair holds the text's bytes and the length it took up in the line, quotes and
        // escapes included, which is what must be skipped.
        auto text = unquoted(rest);
        if (!text)
            return std::nullopt;
        value.kind = Value::Kind::Text;
        value.bytes = std::move(text->first);
        rest.remove_prefix(text->second);
    } else {
        const auto number = numberAt<std::int64_t>(rest);
        if (!number)
            return std::nullopt;
        value.kind = Value::Kind::Number;
        value.number = *number;
    }
    return value;
}

// One argument, kept (Entry) or only checked (Glance).
bool takeValue(std::string_view &rest, Entry &entry)
{
    auto value = valueAt(rest);
    if (!value)
        return false;
    entry.args.push_back(std::move(*value));
    return true;
}

// Must accept exactly what valueAt accepts, or a line would parse one way and fail the other. A
// new form of argument has to be added to both.
bool takeValue(std::string_view &rest, Glance &)
{
    if (take(rest, "null") || take(rest, "(buffer)"))
        return true;
    if (rest.starts_with('"')) {
        const auto length = quotedLength(rest);
        if (!length)
            return false;
        rest.remove_prefix(*length);
        return true;
    }
    return numberAt<std::int64_t>(rest).has_value();
}

void keepNote(Entry &entry, std::string_view note) { entry.notes.emplace_back(note); }
// Or-ed in, so a later note cannot clear a power-off seen earlier in the same tail.
void keepNote(Glance &glance, std::string_view note) { glance.powerOff |= isPowerOffNote(note); }

// The bracketed tail of a returned call: "[note; note]" and the tap's
// "[12.345 ms]".
template <class Read>
bool takeTail(std::string_view rest, Read &entry)
{
    if (take(rest, " (scripted)"))
        entry.scripted = true;
    if (rest.ends_with(" ms]")) {
        // The last bracket is the time, so a bracket of notes before it stays in `rest` for the
        // loop below.
        const auto open = rest.rfind(" [");
        if (open != std::string_view::npos) {
            // The 6 is the two characters of " [" and the four of " ms]": " [1532.104 ms]" has 14,
            // which leaves 8 for the figure.
            std::string_view figure = rest.substr(open + 2, rest.size() - open - 6);
            double ms = 0;
            const auto [end, error] =
                std::from_chars(figure.data(), figure.data() + figure.size(), ms);
            // A figure that is not wholly a number leaves the bracket in place, to be read as an
            // ordinary note.
            if (error == std::errc{} && end == figure.data() + figure.size()) {
                entry.durationMs = ms;
                rest = rest.substr(0, open);
            }
        }
    }
    if (rest.empty())
        return true;
    if (!take(rest, " [") || !rest.ends_with(']'))
        return false;
    rest.remove_suffix(1);
    while (true) {
        const auto split = rest.find("; ");
        std::string_view note = rest.substr(0, split);
        // Matched on a copy, so a note that only begins like a time range is still kept whole.
        std::string_view times = note;
        if (take(times, "us ")) {
            const auto start = numberAt<std::int64_t>(times);
            if (start && take(times, "-")) {
                const auto end = numberAt<std::int64_t>(times);
                if (end && times.empty()) {
                    entry.startUs = *start;
                    // "us 1200-1350" gives a start of 1200 and 0.15 ms. This replaces a duration
                    // already taken from an "[x ms]" bracket.
                    entry.durationMs = double(*end - *start) / 1000.0;
                    note = {};
                }
            }
        }
        std::string_view printed = note;
        if (take(printed, "tape ")) {
            const auto first = numberAt<std::uint64_t>(printed);
            if (first && take(printed, "-")) {
                const auto last = numberAt<std::uint64_t>(printed);
                // Equal ends are taken as an empty range; a reversed one such as "tape 1180-1024"
                // stays a plain note.
                if (last && printed.empty() && *first <= *last) {
                    entry.printed = std::pair{*first, *last};
                    note = {};
                }
            }
        }
        // A note turned into fields above was emptied, so it is not stored a second time as text.
        if (!note.empty())
            keepNote(entry, note);
        if (split == std::string_view::npos)
            return true;
        rest.remove_prefix(split + 2);
    }
}

// Both readings of a line: an error, else empty with `entry` filled.
template <class Read>
std::string read(std::string_view line, Read &entry)
{
    std::string_view rest = line;
    takeTimeAndProcess(rest, entry);
    // Tested before the name, because "tap" followed by a colon would be refused as no driver
    // call.
    if (take(rest, "tap: ")) {
        entry.kind = Entry::Kind::Note;
        entry.text = rest;
        return {};
    }
    std::size_t length = 0;
    while (length < rest.size() && isNameCharacter(rest[length]))
        ++length;
    if (length == 0 || length >= rest.size() || rest[length] != '(')
        return "not a driver call";
    const std::string_view function = rest.substr(0, length);
    entry.function = function;
    rest.remove_prefix(length + 1);
    // An empty list is settled first, since the loop expects a value on every round, also after a
    // comma.
    if (!take(rest, ")")) {
        for (std::size_t count = 1;; ++count) {
            if (!takeValue(rest, entry))
                return "argument " + std::to_string(count) + " of " + std::string(function) +
                       " cannot be read";
            if (take(rest, ")"))
                break;
            if (!take(rest, ", "))
                return "the arguments of " + std::string(function) + " are cut short";
        }
    }
    // Compared whole: anything after the dots makes the line fail as having no answer.
    if (rest == " ...") {
        entry.kind = Entry::Kind::Start;
        return {};
    }
    if (!take(rest, " = "))
        return std::string(function) + " has no answer";
    if (take(rest, "fault")) {
        entry.kind = Entry::Kind::Fault;
        if (!rest.empty())
            return "text after the fault of " + std::string(function);
        return {};
    }
    // Read as 32 bits, unlike the 64-bit arguments, so a larger answer is reported as not a
    // number.
    const auto code = numberAt<std::int32_t>(rest);
    if (!code)
        return "the answer of " + std::string(function) + " is not a number";
    entry.kind = Entry::Kind::Return;
    entry.code = *code;
    if (!takeTail(rest, entry))
        return "text after the answer of " + std::string(function) + " cannot be read";
    return {};
}

}  // namespace

bool isPowerOffNote(std::string_view note)
{
    constexpr std::string_view kNote = "power-off";
    if (!note.starts_with(kNote))
        return false;
    std::string_view rest = note.substr(kNote.size());
    if (rest.empty())
        return true;
    if (!take(rest, " (line ") || !rest.ends_with(')'))
        return false;
    rest.remove_suffix(1);
    const auto number = numberAt<std::uint64_t>(rest);
    return number && rest.empty();
}

Parsed parseEntry(std::string_view line)
{
    Entry entry;
    std::string error = read(line, entry);
    // A failed read can leave the entry partly filled, so it is dropped and only the error is
    // handed back.
    if (!error.empty())
        return {std::nullopt, std::move(error)};
    return {std::move(entry), {}};
}

Glanced glanceEntry(std::string_view line)
{
    Glance glance;
    std::string error = read(line, glance);
    if (!error.empty())
        return {std::nullopt, std::move(error)};
    return {glance, {}};
}

Glance glanceOf(const Entry &entry)
{
    // Copied field by field: a field added to both types must be added here too, or this glance
    // would differ from glanceEntry's for the same line.
    Glance glance;
    glance.kind = entry.kind;
    glance.timeOfDayMs = entry.timeOfDayMs;
    glance.processId = entry.processId;
    glance.function = entry.function;
    glance.code = entry.code;
    glance.scripted = entry.scripted;
    glance.durationMs = entry.durationMs;
    glance.startUs = entry.startUs;
    glance.printed = entry.printed;
    glance.text = entry.text;
    // Worked out again from the stored notes, with the same test keepNote applies while glancing.
    glance.powerOff = std::any_of(entry.notes.begin(), entry.notes.end(),
                                  [](const std::string &note) { return isPowerOffNote(note); });
    return glance;
}

}  // namespace fiscal::journal
