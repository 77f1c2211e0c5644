// The calls pane: the journal one row a call, read with the journal
// readers (the tap's start and return lines joined), answers decoded by the
// face's own words, calls still running shown as such. Holds a few bytes a
// call: a row's texts are made when asked for, from its journal line read
// again (from the journal file when told where it is, else from the text
// appended, kept whole).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blocklist.h"
#include "printedranges.h"
#include "reader.h"
#include "stats.h"

namespace impressora {

struct CallRow {
    std::string time;       // the tap's time of day, else empty
    std::string function;
    std::string arguments;  // as the journal writes them
    std::string answer;     // "33 Comando OK!", "-10 DLLQ7_E_PAPER_OUT (…)", "falha", "em curso"
    std::string duration;   // "12,3 ms", the time so far of a running call, or empty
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
    Calls();
    ~Calls();
    Calls(Calls &&) noexcept;
    Calls &operator=(Calls &&) noexcept;

    void clear();
    // Whole journal lines, line ends included, from the start of the journal.
    void append(std::string_view lines);
    // The journal file the appended lines come from: rows read their line
    // from it again, so its text need not be kept. Set before appending.
    void readLinesFrom(std::string journalPath);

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
    // The tape bytes call `index` printed, [first, last), when the journal says.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> printed(std::size_t index) const;

    // Where the power went, each time it did: the tape byte the paper ends
    // at (the call's own printed end, else the newest printed before it).
    const std::vector<std::uint64_t> &powerCuts() const { return m_powerCuts; }

    double slowMs = 1000;  // a call this long or longer is slow
    // Why a journal line could not be read (then later lines still are).
    const std::vector<std::string> &problems() const { return m_problems; }

private:
    // A returned call in 4 bytes. Its line is found again from its group's
    // mark (every few calls, or where the lines between grow too many):
    // the lines after the mark's are skipped in the journal's text.
    struct Stored {
        std::uint16_t function = 0;
        std::uint8_t lineStep = 0;  // its answer line, counted from its mark's
        std::uint8_t outcome : 7 = 0;  // fiscal::journal::Call::Outcome
        std::uint8_t failed : 1 = 0;
    };
    struct Mark {
        std::uint64_t firstCall;
        std::uint64_t offset;  // of its first call's answer line
        std::uint64_t line;    // that line's number
    };
    // The tap's calls: their start line's time of day, which their answer
    // line does not have.
    struct Began {
        std::uint32_t call;
        std::int32_t timeOfDayMs;
    };
    std::uint64_t offsetOf(std::size_t index) const;
    std::uint64_t lineNumberOf(std::size_t index) const;
    const Mark &markOf(std::size_t index) const;
    // The journal's text from `offset` on, at least one whole line when the
    // file still holds one there; empty past its end.
    std::string_view textAt(std::uint64_t offset) const;
    // The reader and what it hands out, apart so its callback outlives moves.
    struct Pump;

    void take(const fiscal::journal::CallGlance &call, std::uint64_t offset);
    // A line fed to the reader: its problem kept when it could not be `read`.
    void fed(bool read);
    std::string lineOf(std::uint64_t offset) const;
    std::uint16_t functionIndex(std::string_view name);
    CallRow rowOf(const fiscal::journal::Call &call, std::int64_t nowMs) const;

    std::unique_ptr<Pump> m_pump;
    fiscal::BlockList<Stored> m_calls;
    std::vector<Mark> m_marks;
    fiscal::BlockList<Began> m_began;  // in call order
    std::uint64_t m_read = 0;    // journal bytes appended
    std::string m_journalPath;   // where the lines are read again, if set
    std::string m_text;          // else the journal's text
    std::vector<fiscal::journal::Call> m_running;  // started, not returned yet
    std::vector<std::string> m_functions;
    std::map<std::string, std::uint16_t, std::less<>> m_functionIndex;
    // The stats' place of each function to ours, so a call needs no lookup of its own.
    std::vector<std::uint16_t> m_fromStats;
    PrintedRanges m_printed;
    fiscal::journal::Stats m_stats;
    std::vector<std::string> m_problems;
    std::vector<std::uint64_t> m_powerCuts;
    std::uint64_t m_printedEnd = 0;  // of the newest call that printed
    // Rows are asked for a screen at a time: the journal's bytes around the
    // last row read, so a screen costs one read of the file.
    mutable std::string m_near;
    mutable std::uint64_t m_nearOffset = 0;
};

}  // namespace impressora
