// The control file: printer conditions switched while a host runs, one a
// line, followed before every call:
//   paper-out   paper-low   cover-open   offline   slow <milliseconds>
//   power-off
// each either now, until cleared, or on a schedule of clauses after it:
//   at <Function>#<N>   after <N> calls   for <N> calls   for <S>s
//   only <Function>     chance <P>% seed <S>
// A missing file means none. A line that cannot be read changes nothing;
// the printer reports it once (schedule.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vprinter {

struct Conditions {
    bool paperOut = false;
    bool paperLow = false;
    bool coverOpen = false;
    bool offline = false;
    long slowMilliseconds = 0;
    bool powerOff = false;
};

enum class Condition { PaperOut, PaperLow, CoverOpen, Offline, Slow, PowerOff };
constexpr int kConditionCount = 6;

// "paper-out", "slow", "power-off", ...
const char *conditionWord(Condition condition);

// One readable control line: its condition and its schedule. Functions are
// kept as the driver exports them ("DLLQ7_ExecutaComando").
struct ControlLine {
    Condition condition = Condition::PaperOut;
    long slowMilliseconds = 0;
    std::string atFunction;                // empty: no `at`
    long long atCall = 0;                  // the Nth call of atFunction
    std::optional<long long> afterCalls;   // `after N calls`
    long long forCalls = 0;                // 0: no `for N calls`
    long long forMilliseconds = 0;         // 0: no `for S s`
    std::string onlyFunction;              // empty: every function
    std::optional<int> chanceHundredths;   // `chance P%`, in hundredths of a percent
    std::uint64_t seed = 0;

    bool scheduled() const
    {
        return !atFunction.empty() || afterCalls || forCalls || forMilliseconds ||
               !onlyFunction.empty() || chanceHundredths;
    }
    // Waits for a start: `at` or `after`.
    bool waits() const { return !atFunction.empty() || afterCalls.has_value(); }
    // What the journal names it by: "paper-out", "slow 1500".
    std::string word() const;
};

// The line (trimmed, not blank, not a comment) read; nullopt with `problem`
// saying why in words when it cannot be.
std::optional<ControlLine> parseControlLine(std::string_view line, std::string &problem);

// Empty when `line` reads as a control line, else why not (for the window and the command
// line to refuse a line before writing it).
std::string checkControlLine(std::string_view line);

// Calls `each` with the number (1-based) and the trimmed text of every line
// of `text` that is neither blank nor a comment.
void forEachControlLine(std::string_view text,
                        const std::function<void(int number, std::string_view line)> &each);

// The conditions the control file's `text` switches on now, until cleared:
// its lines without a schedule (the window's switches). Scheduled lines are
// left to the printer; each line that cannot be read goes to `unknown`, when
// given.
Conditions parseControl(std::string_view text,
                        const std::function<void(std::string_view line)> &unknown = {});

enum class LineState { Waiting, Active, Spent, Unreadable };
const char *lineStateName(LineState state);   // "waiting" "active" "spent" "unreadable"

struct ControlLineStatus {
    int line = 0;          // 1-based line number in the control file
    LineState state = LineState::Waiting;
    std::string text;      // the line as written (trimmed)
    std::string problem;   // Unreadable: why, in words; else empty
    bool operator==(const ControlLineStatus &) const = default;
};

// The status file the printer keeps beside its control file, rewritten whole (temporary file
// renamed over it) whenever a line's state changes or the control file changes:
//   "<control path>.status"
std::string controlStatusPath(const std::string &controlPath);
// Its text, and read back. Format: first line "virtual-printer-control-status 1", then one line
// per non-blank, non-comment control line: "<line>\t<state>\t<text>\t<problem>". A tab or a
// line end inside a text is written as a space. Lines that cannot be read back are left out;
// a text without the first line gives none.
std::string formatControlStatus(const std::vector<ControlLineStatus> &lines);
std::vector<ControlLineStatus> parseControlStatus(std::string_view text);

// The control file's plain conditions, read whole each time (for readers
// that keep no schedule).
class ControlFile {
public:
    explicit ControlFile(std::string path) : m_path(std::move(path)) {}

    const std::string &path() const { return m_path; }
    Conditions read();

private:
    std::string m_path;
    std::set<std::string, std::less<>> m_reported;  // unknown lines already reported
};

}  // namespace vprinter
