// The control file as one printer follows it: read before every call,
// parsed again only when its text changes, each line counted from the call
// this printer first read it in, and the lines' states kept in the status
// file beside it (control.h), written only when a state or the file changes.
//
// A line that keeps its number and text across an edit keeps its state and
// counts. A printer started anew takes from the status file the lines that
// match it by number and text: a spent line stays spent, an active one stays
// active (its `for` span counted afresh; a power cut stays cut), a waiting
// one counts afresh.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control.h"

namespace vprinter {

// What one call sees of the control file.
struct CallConditions {
    Conditions conditions;
    // The scheduled line that switched each condition on for this call; 0
    // for a line without a schedule (or none).
    std::array<int, kConditionCount> lines{};
    bool powerCut = false;           // the power goes off in this call
    std::vector<std::string> notes;  // lines found unreadable, for the journal
};

// The fixed generator a `chance` line draws from (splitmix64), the same on
// every platform and standard library.
std::uint64_t nextRandom(std::uint64_t &state);

class ControlSchedule {
public:
    explicit ControlSchedule(std::string path);

    const std::string &path() const { return m_path; }
    // Reads the file and counts a call of `function` (as exported) at
    // `microseconds` on the steady clock in every line; what that call sees.
    const CallConditions &beginCall(std::string_view function, std::int64_t microseconds);
    // Every line's state as the status file has it.
    std::vector<ControlLineStatus> status() const;

private:
    struct Line {
        int number = 0;
        std::string text;
        std::optional<ControlLine> parsed;  // none: unreadable
        std::string problem;
        LineState state = LineState::Waiting;
        long long calls = 0;     // every call since it was first read
        long long atCalls = 0;   // calls of its `at` function since then
        long long counted = 0;   // calls its `for N calls` has spent
        std::int64_t since = 0;  // when its `for S s` began, microseconds
        std::uint64_t random = 0;
        bool cut = false;        // power-off: the power went off
    };

    void reread(std::string text, std::int64_t microseconds);
    void evaluate(Line &line, std::string_view function, std::int64_t microseconds, bool &changed);
    void writeStatus();

    std::string m_path;
    std::string m_statusPath;
    std::string m_text;
    std::string m_buffer, m_error;  // each call's read, kept to spare an allocation
    bool m_read = false;           // the file was read once
    std::vector<Line> m_lines;
    CallConditions m_call;
    std::optional<std::string> m_written;  // the status file's text, as last written or found
    std::string m_writeProblem;            // the last status write's failure, reported once
};

}  // namespace vprinter
