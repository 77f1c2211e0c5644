/*
 * Turns the journal's calls into rows and cells, and tells a view after each change whether rows
 * were only appended or must all be read again. While a filter is on, m_shown maps rows to call
 * numbers; otherwise a row is its call's number. update and choose both save the old row count,
 * filter state and map first, then change the filter or function list, and let show rebuild the
 * rows and compare. Marks are kept as call numbers, so they hold when the filter moves rows. The
 * summary table is separate and holds figures taken at setCalls.
 */
#include "callstable.h"

#include <algorithm>
#include <utility>

#include "formats.h"

namespace impressora {
namespace {

CallTone callTone(const CallRow &row)
{
    // The order decides when several hold: a running call shows as running whatever its other
    // flags, and a failed one that was slow shows as failed.
    if (row.running)
        return CallTone::Running;
    if (row.failed)
        return CallTone::Failed;
    if (row.slow)
        return CallTone::Slow;
    return CallTone::Plain;
}

std::string callCell(const CallRow &row, CallColumn column)
{
    switch (column) {
    case CallColumn::Time: return row.time;
    case CallColumn::Function: return row.function;
    case CallColumn::Arguments: return row.arguments;
    case CallColumn::Answer: return row.answer;
    case CallColumn::Duration: return row.duration;
    case CallColumn::Notes: return row.notes;
    }
    return {};
}

std::string summaryCell(const fiscal::journal::FunctionFigures &figures, SummaryColumn column)
{
    // No durations in the journal (the stand-in's own): nothing to show.
    const auto duration = [&figures](double ms) {
        return figures.timed > 0 ? millisecondsText(ms) : std::string();
    };
    switch (column) {
    case SummaryColumn::Function: return figures.function;
    case SummaryColumn::Calls: return std::to_string(figures.calls);
    case SummaryColumn::Failures: return std::to_string(figures.failures);
    case SummaryColumn::Shortest: return duration(figures.shortest);
    case SummaryColumn::Median: return duration(figures.median);
    case SummaryColumn::Longest: return duration(figures.longest);
    }
    return {};
}

}  // namespace

CallsTable::CallsTable(Clock timeOfDayMs) : m_clock(std::move(timeOfDayMs)) {}

void CallsTable::setCalls(const Calls *calls)
{
    m_calls = calls;
    m_filter = {};
    m_functions.clear();
    m_marked.reset();
    show(0, {}, true);
}

CallsChange CallsTable::update(bool restarted, bool newestShown)
{
    if (m_calls == nullptr)
        return {};
    const std::size_t before = m_rows;
    // Read before syncFunctions, which may clear the chosen function and so turn the filtering
    // off; show needs to know how the old rows were numbered.
    const bool wasFiltering = filtering();
    std::vector<std::size_t> shown = std::move(m_shown);
    const std::size_t kept = syncFunctions();
    CallsChange change = show(before, std::move(shown), restarted, wasFiltering);
    change.keptEntries = kept;
    // An empty table has no newest row to have been in view, so its first rows are followed too.
    change.follow = newestShown || before == 0;
    return change;
}

CallsChange CallsTable::choose(std::size_t entry, bool failuresOnly)
{
    const std::size_t before = m_rows;
    const bool wasFiltering = filtering();
    std::vector<std::size_t> shown = std::move(m_shown);
    // Entry 0 stands for every function and entry 1 is m_functions[0]; an entry past the list also
    // falls back to every function.
    m_filter.function = entry > 0 && entry <= m_functions.size() ? m_functions[entry - 1] : std::string();
    m_filter.failuresOnly = failuresOnly;
    CallsChange change = show(before, std::move(shown), false, wasFiltering);
    change.keptEntries = m_functions.size();
    change.follow = true;  // a filter chosen shows its newest rows
    return change;
}

std::size_t CallsTable::chosenEntry() const
{
    const auto at = std::find(m_functions.begin(), m_functions.end(), m_filter.function);
    return m_filter.function.empty() || at == m_functions.end() ? 0 : std::size_t(at - m_functions.begin()) + 1;
}

bool CallsTable::ticking() const
{
    return m_calls != nullptr && m_calls->runningCount() > 0;
}

// The functions called now: a journal begun again may call others, and a
// function chosen that is no longer called leaves every function shown.
std::size_t CallsTable::syncFunctions()
{
    std::vector<std::string> now = m_calls->functions();
    // Counts the entries at the start that stay the same, so a list can keep them: Open, Print,
    // Cut followed by Open, Print, Close, Cut gives 2. The count is taken before m_functions is
    // replaced, as `kept` points into it.
    const auto [kept, _] = std::mismatch(m_functions.begin(), m_functions.end(), now.begin(), now.end());
    const std::size_t keptEntries = std::size_t(kept - m_functions.begin());
    if (!m_filter.function.empty() && std::find(now.begin(), now.end(), m_filter.function) == now.end())
        m_filter.function.clear();
    m_functions = std::move(now);
    return keptEntries;
}

CallsChange CallsTable::show(std::size_t before, std::vector<std::size_t> shownBefore, bool restarted,
                             bool wasFiltering)
{
    // The call numbers may now stand for other calls, or for the same ones with new answers, so
    // the cached row cannot be kept.
    m_cachedCall.reset();
    if (m_calls != nullptr && filtering()) {
        m_shown = m_calls->filtered(m_filter);
        m_rows = m_shown.size();
    } else {
        m_shown.clear();
        m_rows = m_calls != nullptr ? m_calls->count() : 0;
    }
    // Rows only appended when every row shown before shows the same call now.
    bool appended = !restarted && m_rows >= before;
    // With no filter before or after, row n is call n both times and the count settles it.
    // Otherwise rows are compared: calls 2, 5 becoming 2, 5, 9 is an append, while 2, 6, 9 is a
    // reset.
    if (appended && (wasFiltering || filtering()))
        for (std::size_t row = 0; appended && row < before; ++row)
            appended = callAt(row) == (wasFiltering ? shownBefore[row] : row);
    return {.reset = !appended, .before = before};
}

std::size_t CallsTable::rows() const
{
    return m_rows;
}

std::size_t CallsTable::callAt(std::size_t row) const
{
    return filtering() ? m_shown.at(row) : row;
}

std::optional<std::size_t> CallsTable::rowOf(std::size_t call) const
{
    if (!filtering())
        return call < m_rows ? std::optional(call) : std::nullopt;
    // The binary search needs m_shown in ascending call order, as the filter must give it.
    const auto at = std::lower_bound(m_shown.begin(), m_shown.end(), call);
    if (at == m_shown.end() || *at != call)
        return std::nullopt;
    return std::size_t(at - m_shown.begin());
}

const CallRow &CallsTable::row(std::size_t index) const
{
    const std::size_t call = callAt(index);
    // A running call is built again at each read, with the clock's time; a finished one is built
    // once and reused for its other cells. The reference returned is overwritten when another row
    // is read, so don't hold two at once.
    if (m_cachedCall != call || m_cached.running) {
        m_cached = m_calls->row(call, m_clock());
        m_cachedCall = call;
    }
    return m_cached;
}

std::string CallsTable::cell(std::size_t row, CallColumn column) const
{
    return callCell(this->row(row), column);
}

CallTone CallsTable::tone(std::size_t row) const
{
    return callTone(this->row(row));
}

std::vector<std::size_t> CallsTable::mark(std::optional<std::size_t> call)
{
    std::vector<std::size_t> changed;
    // The old mark comes out as the new one goes in, and both rows need repainting. Calls the
    // filter hides have no row and are skipped, and marking the same call again lists its row
    // once.
    for (const std::optional<std::size_t> each : {std::exchange(m_marked, call), call})
        if (each)
            if (const std::optional<std::size_t> row = rowOf(*each))
                if (std::find(changed.begin(), changed.end(), *row) == changed.end())
                    changed.push_back(*row);
    return changed;
}

bool CallsTable::marked(std::size_t row) const
{
    // The range test comes before callAt, whose at() throws past the end of the filtered rows.
    return m_marked && row < m_rows && callAt(row) == *m_marked;
}

void SummaryTable::setCalls(const Calls *calls)
{
    // The figures are those of this moment: calls added later show after setCalls is called again.
    m_figures = calls != nullptr ? calls->summary() : std::vector<fiscal::journal::FunctionFigures>{};
}

std::string SummaryTable::cell(std::size_t row, SummaryColumn column) const
{
    return row < m_figures.size() ? summaryCell(m_figures[row], column) : std::string();
}

}  // namespace impressora
