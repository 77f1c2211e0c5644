/*
 * Adds up calls as they come, one record per function, and works out the ranked durations only
 * when figures() is asked for. An index maps each function name to its place in the record list,
 * which is also the place add() returns, so places stay valid as more functions appear. The
 * slowest calls sit in a heap of bounded size beside the records.
 */
#include "stats.h"

#include <algorithm>
#include <cmath>

namespace fiscal::journal {

namespace {

// `face`: the function's, looked up by the caller; a function of no face
// fails where any face would call its answer a failure.
bool failedAnswer(const CallGlance &call, const faces::Face *face)
{
    if (call.outcome == Call::Outcome::Fault)
        return true;
    // A running call has no answer yet, so its code must not be judged.
    if (call.outcome == Call::Outcome::Running)
        return false;
    const Glance &entry = call.glance;
    if (face)
        return face->fails(entry.function, entry.code);
    return std::ranges::any_of(faces::allFaces(), [&](const faces::Face *any) {
        return any->fails(entry.function, entry.code);
    });
}

}  // namespace

bool failed(const CallGlance &call) { return failedAnswer(call, faces::faceOf(call.glance.function)); }

bool failed(const Call &call) { return failed(glanceOf(call)); }

namespace {

// Reversed on purpose: with this order the heap functions keep the shortest kept call at the
// front, and a sort puts the slowest first.
bool slower(const SlowCall &a, const SlowCall &b) { return a.ms > b.ms; }

}  // namespace

Stats::Added Stats::add(const Call &call) { return add(glanceOf(call)); }

Stats::Added Stats::add(const CallGlance &call)
{
    ++m_calls;
    const Glance &entry = call.glance;
    auto found = m_index.find(entry.function);
    if (found == m_index.end()) {
        // The size before the push_back is the new record's place.
        found = m_index.emplace(entry.function, m_functions.size()).first;
        m_functions.push_back({});
        m_functions.back().figures.function = entry.function;
        m_functions.back().face = faces::faceOf(entry.function);
    }
    const Added added{found->second, failedAnswer(call, m_functions[found->second].face)};
    Gathered &gathered = m_functions[added.function];
    // The first known face stays, whatever later calls belong to.
    if (!m_face)
        m_face = gathered.face;
    FunctionFigures &figures = gathered.figures;
    ++figures.calls;
    if (added.failed)
        ++figures.failures;
    switch (call.outcome) {
    case Call::Outcome::Fault:
        ++figures.faults;
        break;
    case Call::Outcome::Running:
        ++figures.running;
        break;
    case Call::Outcome::Returned:
        ++figures.answers[entry.code];
        break;
    }
    // A call without a duration still counts above, but not in the total, the ranks or the
    // slowest.
    if (!entry.durationMs)
        return added;
    const double ms = *entry.durationMs;
    gathered.durations.add(static_cast<float>(ms));
    figures.total += ms;
    if (m_keep == 0)
        return added;
    // The front is the call to beat. Keeping two, durations 5, 9 and 7 end as 9 and 7, because 7
    // replaces the 5 at the front; a tie with the front replaces nothing.
    if (m_slowest.size() < m_keep) {
        m_slowest.push_back({call.line, std::string(entry.function), ms});
        std::push_heap(m_slowest.begin(), m_slowest.end(), slower);
    } else if (ms > m_slowest.front().ms) {
        std::pop_heap(m_slowest.begin(), m_slowest.end(), slower);
        m_slowest.back() = {call.line, std::string(entry.function), ms};
        std::push_heap(m_slowest.begin(), m_slowest.end(), slower);
    }
    return added;
}

std::vector<FunctionFigures> Stats::figures() const
{
    std::vector<FunctionFigures> out;
    out.reserve(m_functions.size());
    for (const Gathered &gathered : m_functions) {
        FunctionFigures figures = gathered.figures;
        figures.timed = gathered.durations.size();
        // With no timed call there is nothing to rank, and the durations stay 0.
        if (figures.timed > 0) {
            const Durations::Ranks ranks = gathered.durations.ranks();
            figures.shortest = ranks.shortest;
            figures.longest = ranks.longest;
            figures.median = ranks.median;
            figures.p95 = ranks.p95;
        }
        out.push_back(std::move(figures));
    }
    return out;
}

std::vector<SlowCall> Stats::slowest() const
{
    // Sorts a copy, so the heap add() relies on keeps its order.
    std::vector<SlowCall> out = m_slowest;
    std::sort(out.begin(), out.end(), slower);
    return out;
}

}  // namespace fiscal::journal
