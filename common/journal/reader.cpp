#include "reader.h"

#include <algorithm>

#include "utf8.h"

namespace fiscal::journal {

bool Reader::feed(std::string_view line)
{
    ++m_line;
    // A journal saved again by an editor can gain a byte-order mark and
    // Windows line ends.
    if (m_line == 1 && line.starts_with(text::kUtf8Bom))
        line.remove_prefix(text::kUtf8Bom.size());
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.empty())
        return true;
    Parsed parsed = parseEntry(line);
    if (!parsed.entry) {
        m_error = {m_line, parsed.error};
        return false;
    }
    Entry &entry = *parsed.entry;
    switch (entry.kind) {
    case Entry::Kind::Note:
        m_notes.emplace_back(m_line, entry.text);
        return true;
    case Entry::Kind::Start:
        m_running[entry.processId.value_or(0)].push_back({m_line, std::move(entry)});
        return true;
    case Entry::Kind::Return:
    case Entry::Kind::Fault:
        break;
    }
    Call call;
    call.outcome = entry.kind == Entry::Kind::Fault ? Call::Outcome::Fault : Call::Outcome::Returned;
    call.line = m_line;
    if (entry.processId) {
        // The tap: the return joins its process's start of the same function.
        auto found = m_running.find(*entry.processId);
        if (found != m_running.end()) {
            auto &pending = found->second;
            const auto start = std::find_if(pending.begin(), pending.end(), [&](const Pending &p) {
                return p.entry.function == entry.function;
            });
            if (start != pending.end()) {
                call.startLine = start->line;
                entry.timeOfDayMs = start->entry.timeOfDayMs;  // when it began
                pending.erase(start);
                if (pending.empty())
                    m_running.erase(found);
            }
        }
    }
    call.entry = std::move(entry);
    m_onCall(std::move(call));
    return true;
}

std::vector<Call> Reader::running() const
{
    std::vector<Call> calls;
    for (const auto &[process, pending] : m_running)
        for (const Pending &each : pending) {
            Call call;
            call.outcome = Call::Outcome::Running;
            call.line = each.line;
            call.startLine = each.line;
            call.entry = each.entry;
            calls.push_back(std::move(call));
        }
    std::sort(calls.begin(), calls.end(),
              [](const Call &a, const Call &b) { return a.line < b.line; });
    return calls;
}

std::size_t Reader::runningCount() const
{
    std::size_t count = 0;
    for (const auto &[process, pending] : m_running)
        count += pending.size();
    return count;
}

void Reader::finish()
{
    std::vector<Pending> left;
    for (auto &[process, pending] : m_running)
        for (auto &each : pending)
            left.push_back(std::move(each));
    m_running.clear();
    std::sort(left.begin(), left.end(),
              [](const Pending &a, const Pending &b) { return a.line < b.line; });
    for (auto &each : left) {
        Call call;
        call.outcome = Call::Outcome::Running;
        call.line = each.line;
        call.startLine = each.line;
        call.entry = std::move(each.entry);
        m_onCall(std::move(call));
    }
}

std::optional<ReadError> readJournal(std::istream &in, const Reader::OnCall &onCall,
                                     std::vector<std::pair<std::size_t, std::string>> *notes)
{
    Reader reader(onCall);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof())
            return ReadError{reader.lines() + 1, "the last line is cut short (no line end)"};
        if (!reader.feed(line))
            return reader.error();
    }
    reader.finish();
    if (notes)
        *notes = reader.notes();
    return std::nullopt;
}

}  // namespace fiscal::journal
