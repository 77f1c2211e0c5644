#include "stats.h"

#include <algorithm>
#include <cmath>

#include "dllmarv3.h"

namespace fiscal::journal {

bool failed(const CallGlance &call)
{
    if (call.outcome == Call::Outcome::Fault)
        return true;
    if (call.outcome == Call::Outcome::Running)
        return false;
    const Glance &entry = call.glance;
    const Face *face = faceOf(entry.function);
    if (face == &dllq7Face())
        return entry.code < 0;
    if (entry.code == DLLMARV3_OK || entry.code == DLLMARV3_ACCEPTED)
        return false;
    // The printer's states are answers, not refusals.
    return !(entry.function == "EstadoImpressora" &&
             (entry.code == DLLMARV3_COUPON_OPEN || entry.code == DLLMARV3_ITEM_SOLD ||
              entry.code == DLLMARV3_IN_PAYMENT || entry.code == DLLMARV3_LINKED_RECEIPT_OPEN));
}

bool failed(const Call &call) { return failed(glanceOf(call)); }

namespace {

bool slower(const SlowCall &a, const SlowCall &b) { return a.ms > b.ms; }

// The value below which `fraction` of the sorted values lie (nearest rank).
double rank(const std::vector<float> &sorted, double fraction)
{
    const auto at = static_cast<std::size_t>(std::ceil(fraction * double(sorted.size())));
    return sorted[std::min(sorted.size() - 1, at == 0 ? 0 : at - 1)];
}

}  // namespace

void Stats::add(const Call &call) { add(glanceOf(call)); }

void Stats::add(const CallGlance &call)
{
    ++m_calls;
    const Glance &entry = call.glance;
    if (!m_face)
        m_face = faceOf(entry.function);
    auto found = m_index.find(entry.function);
    if (found == m_index.end()) {
        found = m_index.emplace(entry.function, m_functions.size()).first;
        m_functions.push_back({});
        m_functions.back().figures.function = entry.function;
    }
    Gathered &gathered = m_functions[found->second];
    FunctionFigures &figures = gathered.figures;
    ++figures.calls;
    if (failed(call))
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
    if (!entry.durationMs)
        return;
    const double ms = *entry.durationMs;
    gathered.durations.push_back(static_cast<float>(ms));
    figures.total += ms;
    if (m_keep == 0)
        return;
    if (m_slowest.size() < m_keep) {
        m_slowest.push_back({call.line, std::string(entry.function), ms});
        std::push_heap(m_slowest.begin(), m_slowest.end(), slower);
    } else if (ms > m_slowest.front().ms) {
        std::pop_heap(m_slowest.begin(), m_slowest.end(), slower);
        m_slowest.back() = {call.line, std::string(entry.function), ms};
        std::push_heap(m_slowest.begin(), m_slowest.end(), slower);
    }
}

std::vector<FunctionFigures> Stats::figures() const
{
    std::vector<FunctionFigures> out;
    out.reserve(m_functions.size());
    for (const Gathered &gathered : m_functions) {
        FunctionFigures figures = gathered.figures;
        std::vector<float> sorted(gathered.durations.size());
        for (std::size_t i = 0; i < sorted.size(); ++i)
            sorted[i] = gathered.durations[i];
        figures.timed = sorted.size();
        if (!sorted.empty()) {
            std::sort(sorted.begin(), sorted.end());
            figures.shortest = sorted.front();
            figures.longest = sorted.back();
            figures.median = rank(sorted, 0.5);
            figures.p95 = rank(sorted, 0.95);
        }
        out.push_back(std::move(figures));
    }
    return out;
}

std::vector<SlowCall> Stats::slowest() const
{
    std::vector<SlowCall> out = m_slowest;
    std::sort(out.begin(), out.end(), slower);
    return out;
}

}  // namespace fiscal::journal
