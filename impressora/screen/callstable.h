// The calls pane as tables, toolkit-free: the rows the filter lets through,
// each cell's text, each row's tone, the marked call, what an update
// changed, and each function's figures. A window layer only shows them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calls.h"
#include "nextread.h"
#include "stats.h"

namespace impressora {

enum class CallColumn { Time, Function, Arguments, Answer, Duration, Notes };
enum class SummaryColumn { Function, Calls, Failures, Shortest, Median, Longest };

// How a call's row looks: the window gives each tone its colour.
enum class CallTone { Plain, Running, Failed, Slow };

// What a change of the calls or of the filter did to the rows.
struct CallsChange {
    bool reset = false;        // every row shown afresh
    std::size_t before = 0;    // rows before; when not reset, rows past them are new
                               // and those before may show otherwise (a call returned)
    bool follow = false;       // bring the newest row into view
    // The function filter's entries: those past `keptEntries` are new (the
    // ones the layer holds past it are gone).
    std::size_t keptEntries = 0;
};

class CallsTable {
public:
    // The time of day now in milliseconds, for a running call's time so far.
    using Clock = std::function<std::int64_t()>;
    explicit CallsTable(Clock timeOfDayMs);

    // How often a running call's time so far moves on: as often as the
    // files are read while it runs.
    static constexpr std::chrono::milliseconds kRunningTick = kRunningDelay;

    // Another printer's calls (nullptr: none): every function, no function
    // known yet, nothing marked.
    void setCalls(const Calls *calls);
    const Calls *calls() const { return m_calls; }
    // The journal grew or (`restarted`) began again; `newestShown`: whether
    // the view showed the newest row, as then it follows.
    CallsChange update(bool restarted, bool newestShown);
    // The filter's entry picked (0: every function, else functions()[entry - 1])
    // and whether only failures show.
    CallsChange choose(std::size_t entry, bool failuresOnly);

    const CallFilter &filter() const { return m_filter; }
    // The filter's entries after "every function": the functions in the order first called.
    const std::vector<std::string> &functions() const { return m_functions; }
    std::size_t chosenEntry() const;
    // Calls running: their rows' time so far moves on every kRunningTick.
    bool ticking() const;

    std::size_t rows() const;
    std::size_t callAt(std::size_t row) const;
    std::optional<std::size_t> rowOf(std::size_t call) const;
    std::string cell(std::size_t row, CallColumn column) const;
    CallTone tone(std::size_t row) const;

    // The call that printed the picked line, or a call picked: its row shows
    // marked. Returns the rows whose marking changed.
    std::vector<std::size_t> mark(std::optional<std::size_t> call);
    // A row picked: its call marked (as mark() does).
    std::vector<std::size_t> pick(std::size_t row) { return mark(callAt(row)); }
    std::optional<std::size_t> markedCall() const { return m_marked; }
    bool marked(std::size_t row) const;

private:
    bool filtering() const { return !m_filter.function.empty() || m_filter.failuresOnly; }
    // The rows under the filter now, from the rows shown until now (their
    // calls in `shownBefore` when they were filtered).
    CallsChange show(std::size_t before, std::vector<std::size_t> shownBefore, bool restarted,
                     bool wasFiltering = false);
    // The functions called now; returns the entries kept.
    std::size_t syncFunctions();
    const CallRow &row(std::size_t index) const;

    Clock m_clock;
    const Calls *m_calls = nullptr;
    CallFilter m_filter;
    std::vector<std::string> m_functions;
    std::vector<std::size_t> m_shown;  // while filtering
    std::size_t m_rows = 0;
    std::optional<std::size_t> m_marked;
    // The row last made, as a view asks for each column in turn; a running
    // call's is made again, its time so far moving on.
    mutable std::optional<std::size_t> m_cachedCall;
    mutable CallRow m_cached;
};

// Each function's calls, failures and durations, one row a function.
class SummaryTable {
public:
    void setCalls(const Calls *calls);  // the figures now (nullptr: none)
    std::size_t rows() const { return m_figures.size(); }
    std::string cell(std::size_t row, SummaryColumn column) const;
    // A column of figures rather than names (a layer may align it right).
    static bool figures(SummaryColumn column) { return column != SummaryColumn::Function; }

private:
    std::vector<fiscal::journal::FunctionFigures> m_figures;
};

}  // namespace impressora
