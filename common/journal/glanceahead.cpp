#include "glanceahead.h"

#include <algorithm>
#include <system_error>

#include "reader.h"

namespace fiscal::journal {

GlanceAhead::Part::Part(GlanceAhead &ahead_, std::span<const std::string_view> lines,
                        bool journalStart, unsigned helpers)
    : ahead(ahead_)
{
    // Grown only: the room of the last part is used again.
    if (ahead.m_glanced.size() < lines.size())
        ahead.m_glanced.resize(lines.size());
    {
        const std::lock_guard lock(ahead.m_mutex);
        ahead.m_lines = lines;
        ahead.m_journalStart = journalStart;
        ahead.m_next = 0;
        ahead.m_slices = (lines.size() + kSliceLines - 1) / kSliceLines;
        ahead.m_done.assign(ahead.m_slices, 0);
        ++ahead.m_part;
    }
    // One slice is the caller's own: no helper for it.
    const std::size_t wanted = std::min<std::size_t>(helpers, ahead.m_slices > 1 ? ahead.m_slices - 1 : 0);
    try {
        while (ahead.m_helpers.size() < wanted)
            ahead.m_helpers.emplace_back([&ahead = ahead] { ahead.help(); });
    } catch (const std::system_error &) {
        // No more threads to be had: those there are glance, and the caller.
    }
    ahead.m_partCame.notify_all();
}

GlanceAhead::Part::~Part()
{
    // No slice is handed out any more, and none is being glanced, before
    // the lines go back to the caller.
    std::unique_lock lock(ahead.m_mutex);
    ahead.m_next = ahead.m_slices;
    ahead.m_idle.wait(lock, [&] { return ahead.m_glancing == 0; });
    ahead.m_lines = {};
}

void GlanceAhead::release()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_partCame.notify_all();
    for (std::thread &helper : m_helpers)
        helper.join();
    m_helpers.clear();
    m_quit = false;
    m_glanced = {};
}

void GlanceAhead::help()
{
    std::unique_lock lock(m_mutex);
    std::size_t seen = 0;
    while (true) {
        m_partCame.wait(lock, [&] { return m_quit || (m_part != seen && m_next < m_slices); });
        if (m_quit)
            return;
        seen = m_part;
        while (glanceNext(lock)) {
        }
    }
}

bool GlanceAhead::glanceNext(std::unique_lock<std::mutex> &lock)
{
    if (m_quit || m_next >= m_slices)
        return false;
    const std::size_t slice = m_next++;
    ++m_glancing;
    const std::span<const std::string_view> lines = m_lines;
    const bool journalStart = m_journalStart;
    lock.unlock();
    const std::size_t end = std::min(lines.size(), (slice + 1) * kSliceLines);
    for (std::size_t i = slice * kSliceLines; i < end; ++i) {
        const std::string_view line = journalLine(lines[i], journalStart && i == 0);
        m_glanced[i] = line.empty() ? Glanced{} : glanceEntry(line);
    }
    lock.lock();
    m_done[slice] = 1;
    --m_glancing;
    m_glancedOne.notify_all();
    if (m_glancing == 0)
        m_idle.notify_all();
    return true;
}

void GlanceAhead::waitFor(std::size_t slice)
{
    std::unique_lock lock(m_mutex);
    while (!m_done[slice]) {
        // The caller glances only what it is waiting for and no helper
        // took yet: its time goes to joining the calls, the slower part.
        if (m_next <= slice)
            glanceNext(lock);
        else
            m_glancedOne.wait(lock, [&] { return m_done[slice] != 0; });
    }
}

}  // namespace fiscal::journal
