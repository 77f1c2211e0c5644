/*
 * Turns the lines of a control text into conditions with schedules, and writes and reads back the
 * status text about those lines. forEachControlLine cuts the text into trimmed lines;
 * parseControlLine takes the condition from a line's first word and hands the clauses to
 * readClauses, which stops at the first problem. parseControl gathers the lines without a
 * schedule, and ControlFile::read does so on a freshly read file, keeping between calls the set of
 * lines it has warned about. formatControlStatus and parseControlStatus must agree on the header,
 * the tabs and the state names.
 */
#include "control.h"

#include <array>
#include <algorithm>
#include <charconv>

#include "dllmarv3_functions.h"
#include "dllq7_functions.h"
#include "files.h"
#include "settings.h"
#include "trimmed.h"
#include "utf8.h"

namespace vprinter {
namespace {

using fiscal::text::trimmed;

constexpr std::string_view kStatusHeader = "virtual-printer-control-status 1";
// Bounds call counts and the line numbers read back from a status text; it fits a 32-bit int,
// which the cast in parseControlStatus relies on.
constexpr long long kMaxCount = 1'000'000'000;
constexpr long long kMaxForMilliseconds = 1'000'000'000;  // about eleven days

// Turns each entry of the two driver lists into its quoted name and a comma, so both join into one
// table and a function added to either list can be named in a control line.
#define VPRINTER_FUNCTION_NAME(name, parameters, arguments) #name,
constexpr const char *kFunctions[] = {DLLQ7_FUNCTIONS(VPRINTER_FUNCTION_NAME)
                                          DLLMARV3_FUNCTIONS(VPRINTER_FUNCTION_NAME)};
#undef VPRINTER_FUNCTION_NAME

// Indexed by Condition in conditionWord, while parseControlLine casts a position back to the enum,
// so the order must be that of the enumerators. A word left out would leave a null pointer at the
// end.
constexpr std::array<const char *, kConditionCount> kWords = {
    "paper-out", "paper-low", "cover-open", "offline", "slow", "power-off"};

// The exported name `given` names, or empty when no driver has it.
std::string exportedFunction(std::string_view given)
{
    for (const char *exported : kFunctions)
        if (namesFunction(given, exported))
            return exported;
    return {};
}

// The pieces are views into `line` and are valid only as long as its characters are; runs of
// blanks give no empty words.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        if (at > start)
            result.push_back(line.substr(start, at - start));
    }
    return result;
}

// The whole text must be one number within the limits. from_chars takes no leading blank or plus
// sign and reports overflow as an error; the test of `end` refuses a number with something after
// it, such as "3x".
std::optional<long long> whole(std::string_view text, long long min, long long max)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < min ||
        value > max)
        return std::nullopt;
    return value;
}

// "2.5" with at most `places` decimals, scaled by 10^places; digits only.
std::optional<long long> decimal(std::string_view text, int places, long long max)
{
    const auto point = text.find('.');
    const std::string_view integral = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (integral.empty() || (point != std::string_view::npos && fraction.empty()) ||
        fraction.size() > static_cast<std::size_t>(places))
        return std::nullopt;
    for (char c : fraction)
        if (c < '0' || c > '9')
            return std::nullopt;
    // The sign is checked on the text because "-0" reads as 0 and passes the range: "-0.5" would
    // otherwise come out as a positive half.
    if (integral.front() == '-' || integral.front() == '+')
        return std::nullopt;
    auto value = whole(integral, 0, max);
    if (!value)
        return std::nullopt;
    // Each round moves one place and adds the next fraction digit, or nothing once they run out:
    // "2.5" with 3 places goes 2, 25, 250, 2500. Since `max` already bounds the integral part, the
    // callers' limits keep the product far inside long long.
    long long scaled = *value;
    for (int i = 0; i < places; ++i) {
        scaled *= 10;
        if (static_cast<std::size_t>(i) < fraction.size())
            scaled += fraction[static_cast<std::size_t>(i)] - '0';
    }
    if (scaled > max)
        return std::nullopt;
    return scaled;
}

// A tab here would move the rest of a text into the next field, and a line end would break the
// entry in two.
std::string statusText(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return result;
}

// Reads the clauses from `at` on into `line`; empty, or the problem.
std::string readClauses(const std::vector<std::string_view> &w, std::size_t at, ControlLine &line)
{
    bool seenAt = false, seenAfter = false, seenFor = false, seenOnly = false, seenChance = false;
    auto once = [](bool &seen, std::string_view clause) -> std::string {
        if (seen) {
            std::string problem(1, '"');
            problem.append(clause).append("\" given twice");
            return problem;
        }
        seen = true;
        return {};
    };
    while (at < w.size()) {
        const std::string_view clause = w[at];
        // A missing argument reads as an empty word, which the checks of each clause refuse, so no
        // clause indexes past the end of `w`.
        const auto arg = [&](std::size_t i) {
            return at + i < w.size() ? w[at + i] : std::string_view();
        };
        std::string problem;
        if (clause == "at") {
            if (problem = once(seenAt, clause); !problem.empty())
                return problem;
            const std::string_view target = arg(1);
            const auto hash = target.find('#');
            if (hash == std::string_view::npos)
                return "\"at\" takes <Function>#<N>, e.g. at VendaItem#3";
            // An empty atFunction means there is no `at`, so an unknown name is refused here; kept
            // as empty, it would leave the line without its start.
            line.atFunction = exportedFunction(target.substr(0, hash));
            if (line.atFunction.empty())
                return "no driver function \"" + std::string(target.substr(0, hash)) + "\"";
            const auto n = whole(target.substr(hash + 1), 1, kMaxCount);
            if (!n)
                return "\"at\": the call's number is a whole number from 1";
            line.atCall = *n;
            at += 2;
        } else if (clause == "after") {
            if (problem = once(seenAfter, clause); !problem.empty())
                return problem;
            // Zero is accepted, and afterCalls is an optional so that `after 0 calls` still counts
            // as a schedule.
            const auto n = whole(arg(1), 0, kMaxCount);
            if (!n || arg(2) != "calls")
                return "\"after\" takes <N> calls, e.g. after 10 calls";
            line.afterCalls = *n;
            at += 3;
        } else if (clause == "for") {
            if (problem = once(seenFor, clause); !problem.empty())
                return problem;
            const std::string_view amount = arg(1);
            // The word after the amount decides first, then a trailing `s`. In `for 2.5s only
            // FechaCupom` that word is `only`, so the amount is read as seconds and two words are
            // consumed, where `for 2 calls` consumes three.
            if (arg(2) == "calls") {
                const auto n = whole(amount, 1, kMaxCount);
                if (!n)
                    return "\"for\": the number of calls is a whole number from 1";
                line.forCalls = *n;
                at += 3;
            } else if (amount.size() > 1 && amount.back() == 's') {
                const auto ms = decimal(amount.substr(0, amount.size() - 1), 3, kMaxForMilliseconds);
                // Zero is refused because a forMilliseconds of 0 stands for no `for` at all; the
                // smallest amount accepted is 0.001s, kept as 1.
                if (!ms || *ms == 0)
                    return "\"for\": the seconds are a number above 0, e.g. for 2.5s";
                line.forMilliseconds = *ms;
                at += 2;
            } else {
                return "\"for\" takes <N> calls or <S>s, e.g. for 2 calls, for 2.5s";
            }
        } else if (clause == "only") {
            if (problem = once(seenOnly, clause); !problem.empty())
                return problem;
            if (arg(1).empty())
                return "\"only\" takes a function, e.g. only FechaCupom";
            line.onlyFunction = exportedFunction(arg(1));
            if (line.onlyFunction.empty())
                return "no driver function \"" + std::string(arg(1)) + "\"";
            at += 2;
        } else if (clause == "chance") {
            if (problem = once(seenChance, clause); !problem.empty())
                return problem;
            const std::string_view percent = arg(1);
            std::optional<long long> hundredths;
            // Two places make the value hundredths of a percent: 20% gives 2000, 0.05% gives 5,
            // and the limit of 10000 is 100%.
            if (percent.size() > 1 && percent.back() == '%')
                hundredths = decimal(percent.substr(0, percent.size() - 1), 2, 10'000);
            std::uint64_t seed = 0;
            const std::string_view seedText = arg(3);
            // Parsed as unsigned, so a minus sign is an error. Nothing is stored in `line` until
            // percent, keyword and seed all hold.
            const auto [end, error] =
                std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
            if (!hundredths || arg(2) != "seed" || seedText.empty() || error != std::errc{} ||
                end != seedText.data() + seedText.size())
                return "\"chance\" takes <P>% seed <S>, P from 0 to 100, e.g. chance 20% seed 7";
            line.chanceHundredths = static_cast<int>(*hundredths);
            line.seed = seed;
            at += 4;
        } else {
            return "unknown clause \"" + std::string(clause) +
                   "\" (known: at, after, for, only, chance)";
        }
    }
    return {};
}

}  // namespace

const char *conditionWord(Condition condition) { return kWords[static_cast<std::size_t>(condition)]; }

std::string ControlLine::word() const
{
    if (condition == Condition::Slow)
        return "slow " + std::to_string(slowMilliseconds);
    return conditionWord(condition);
}

std::optional<ControlLine> parseControlLine(std::string_view text, std::string &problem)
{
    const std::vector<std::string_view> w = words(text);
    ControlLine line;
    std::size_t at = 1;
    if (w.empty()) {
        problem = "an empty line";
        return std::nullopt;
    }
    bool known = false;
    for (std::size_t i = 0; i < kWords.size(); ++i)
        if (w[0] == kWords[i]) {
            line.condition = static_cast<Condition>(i);
            known = true;
        }
    if (!known) {
        problem = w[0] == "power-on"
                      ? "the power comes back when the power-off line goes: remove that line"
                      : "unknown condition \"" + std::string(w[0]) +
                            "\" (known: paper-out, paper-low, cover-open, offline, slow <ms>, "
                            "power-off)";
        return std::nullopt;
    }
    if (line.condition == Condition::Slow) {
        // At most a minute, so a typo cannot hang the host for good.
        const auto ms = w.size() > 1 ? whole(w[1], 0, 60'000) : std::nullopt;
        if (!ms) {
            problem = "\"slow\" takes the milliseconds, 0 to 60000, e.g. slow 1500";
            return std::nullopt;
        }
        line.slowMilliseconds = static_cast<long>(*ms);
        at = 2;
    }
    problem = readClauses(w, at, line);
    if (!problem.empty())
        return std::nullopt;
    return line;
}

std::string checkControlLine(std::string_view line)
{
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == '#')
        return "a blank line or a comment is not a condition";
    // Checked before parsing because words() splits at spaces and tabs only, and a line end inside
    // the text would make two lines once it is written to the file.
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return "one line only";
    std::string problem;
    parseControlLine(text, problem);
    return problem;
}

void forEachControlLine(std::string_view text,
                        const std::function<void(int number, std::string_view line)> &each)
{
    std::string_view rest = text;
    // Notepad's "UTF-8" starts the file with a byte-order mark.
    if (rest.starts_with(fiscal::text::kUtf8Bom))
        rest.remove_prefix(fiscal::text::kUtf8Bom.size());
    int number = 0;
    while (!rest.empty()) {
        const auto newline = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, newline));
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        each(number, line);
    }
}

// Any one line switches its condition on and no line switches it off; with several `slow` lines
// the last wins, so `slow 1500` and then `slow 200` give 200.
Conditions parseControl(std::string_view text,
                        const std::function<void(std::string_view line)> &unknown)
{
    Conditions conditions;
    forEachControlLine(text, [&](int, std::string_view text) {
        std::string problem;
        const auto line = parseControlLine(text, problem);
        if (!line) {
            if (unknown)
                unknown(text);
            return;
        }
        if (line->scheduled())
            return;
        switch (line->condition) {
        case Condition::PaperOut: conditions.paperOut = true; break;
        case Condition::PaperLow: conditions.paperLow = true; break;
        case Condition::CoverOpen: conditions.coverOpen = true; break;
        case Condition::Offline: conditions.offline = true; break;
        case Condition::Slow: conditions.slowMilliseconds = line->slowMilliseconds; break;
        case Condition::PowerOff: conditions.powerOff = true; break;
        }
    });
    return conditions;
}

const char *lineStateName(LineState state)
{
    switch (state) {
    case LineState::Waiting: return "waiting";
    case LineState::Active: return "active";
    case LineState::Spent: return "spent";
    case LineState::Unreadable: break;
    }
    return "unreadable";
}

std::string controlStatusPath(const std::string &controlPath) { return controlPath + ".status"; }

std::string formatControlStatus(const std::vector<ControlLineStatus> &lines)
{
    std::string text(kStatusHeader);
    text += '\n';
    for (const ControlLineStatus &line : lines) {
        text += std::to_string(line.line) + '\t' + lineStateName(line.state) + '\t' +
                statusText(line.text) + '\t' + statusText(line.problem) + '\n';
    }
    return text;
}

std::vector<ControlLineStatus> parseControlStatus(std::string_view text)
{
    std::vector<ControlLineStatus> result;
    std::string_view rest = text;
    bool first = true;
    while (!rest.empty()) {
        const auto newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {
            if (line != kStatusHeader)
                return {};
            first = false;
            continue;
        }
        std::array<std::string_view, 4> fields;
        std::size_t count = 0;
        // Three tabs cut off the first three fields and what remains is the fourth, which may be
        // empty, as it is for a line that has no problem. An entry with fewer tabs is skipped.
        while (count < 3) {
            const auto tab = line.find('\t');
            if (tab == std::string_view::npos)
                break;
            fields[count++] = line.substr(0, tab);
            line.remove_prefix(tab + 1);
        }
        if (count != 3)
            continue;
        fields[3] = line;
        ControlLineStatus status;
        const auto number = whole(fields[0], 1, kMaxCount);
        bool known = false;
        for (LineState state : {LineState::Waiting, LineState::Active, LineState::Spent,
                                LineState::Unreadable})
            if (fields[1] == lineStateName(state)) {
                status.state = state;
                known = true;
            }
        if (!number || !known)
            continue;
        status.line = static_cast<int>(*number);
        status.text = fields[2];
        status.problem = fields[3];
        result.push_back(std::move(status));
    }
    return result;
}

// Sleeps in slices and asks `wanted` after each one, so a shorter time takes effect within a slice
// while a longer one is ignored. With 1500 and a slice of 100, `wanted` giving 0 after the third
// slice ends the wait at 300. `slice` must be above 0, or `waited` would never grow.
long waitSlowed(long milliseconds, long slice, const std::function<long()> &wanted,
                const std::function<void(long milliseconds)> &sleep)
{
    long waited = 0;
    while (waited < milliseconds) {
        const long step = std::min(slice, milliseconds - waited);
        sleep(step);
        waited += step;
        milliseconds = std::min(milliseconds, wanted());
    }
    return waited;
}

// Nothing carries over from the previous read: whenever the file cannot be read, all conditions
// are off.
Conditions ControlFile::read()
{
    std::string text, error;
    if (fiscal::os::readFile(m_path, text, error) != fiscal::os::ReadOutcome::Read)
        return {};
    return parseControl(text, [this](std::string_view line) {
        // emplace tells whether the line is new to the set, so a bad line that stays in the file
        // is warned about once per ControlFile; changing its text makes it new again.
        if (m_reported.emplace(line).second)
            warn("VIRTUAL_PRINTER_CONTROL", "\"" + m_path + "\": unknown line \"" +
                                                std::string(line) + "\" ignored (known: paper-out, "
                                                "paper-low, cover-open, offline, slow <ms>, "
                                                "power-off)");
    });
}

}  // namespace vprinter
