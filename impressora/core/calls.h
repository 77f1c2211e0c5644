// The calls pane: the journal one row a call, read with the journal
// readers (the tap's start and return lines joined), answers decoded by the
// face's own words, calls still running shown as such. Holds a few bytes a
// call and the journal's text; a row's texts are made when asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats.h"

namespace viewer {

struct CallRow {
    std::string time;       // the tap's time of day, else empty
    std::string function;
    std::string arguments;  // as the journal writes them
    std::string answer;     // "0 — <sentence>", "-10 DLLQ7_E_PAPER_OUT …", "falha", "em curso"
    std::string duration;   // "12.3 ms", the time so far of a running call, or empty
    std::string notes;      // the condition notes, "; " between
    bool failed = false;
    bool running = false;
    bool slow = false;      // at or over the slow threshold
    std::size_t journalLine = 0;
    // The tape bytes this call printed, [first, last), when the journal says.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> printed;
};

struct CallFilter {
    std::string function;   // empty: every function
    bool failuresOnly = false;
};

class Calls {
public:
    void clear();
    // Whole journal lines, line ends included.
    void append(std::string_view lines);

    std::size_t count() const;
    // `nowMs`: the time of day now, for a running call's time so far.
    CallRow row(std::size_t index, std::int64_t nowMs) const;
    std::size_t runningCount() const;

    // Rows that pass `filter`, as indexes into the rows.
    std::vector<std::size_t> filtered(const CallFilter &filter) const;
    std::vector<std::string> functions() const;  // in the order first called
    std::vector<fiscal::journal::FunctionFigures> summary() const;

    // The call that printed tape byte `offset`, if any.
    std::optional<std::size_t> callPrinting(std::uint64_t offset) const;

    double slowMs = 1000;  // a call this long or longer is slow
    // Why a journal line could not be read (then later lines still are).
    const std::vector<std::string> &problems() const { return m_problems; }

private:
    std::vector<std::string> m_problems;
    // implementation's own compact storage
};

}  // namespace viewer
