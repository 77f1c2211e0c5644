#include "glanceahead.h"

#include <algorithm>

#include "reader.h"

namespace fiscal::journal {

GlanceAhead::Run::Run(GlanceAhead &ahead, std::span<const std::string_view> lines,
                      bool journalStart, unsigned helpers)
    : m_ahead(ahead), m_lines(lines), m_journalStart(journalStart),
      m_done((lines.size() + kSliceLines - 1) / kSliceLines, 0)
{
    // Grown only: the room of the last part is used again.
    if (ahead.m_glanced.size() < lines.size())
        ahead.m_glanced.resize(lines.size());
    const std::size_t count = std::min<std::size_t>(helpers, slices() > 1 ? slices() - 1 : 0);
    m_helpers.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        m_helpers.emplace_back([this] {
            while (glanceNext()) {
            }
        });
}

GlanceAhead::Run::~Run()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    for (std::thread &helper : m_helpers)
        helper.join();
}

bool GlanceAhead::Run::glanceNext()
{
    std::size_t slice;
    {
        const std::lock_guard lock(m_mutex);
        if (m_stop || m_next >= slices())
            return false;
        slice = m_next++;
    }
    const std::size_t end = std::min(m_lines.size(), (slice + 1) * kSliceLines);
    for (std::size_t i = slice * kSliceLines; i < end; ++i) {
        const std::string_view line = journalLine(m_lines[i], m_journalStart && i == 0);
        m_ahead.m_glanced[i] = line.empty() ? Glanced{} : glanceEntry(line);
    }
    {
        const std::lock_guard lock(m_mutex);
        m_done[slice] = 1;
    }
    m_glancedOne.notify_all();
    return true;
}

void GlanceAhead::Run::waitFor(std::size_t slice)
{
    while (true) {
        {
            std::unique_lock lock(m_mutex);
            if (m_done[slice])
                return;
            // The caller glances only what it is waiting for and no helper
            // took yet: its time goes to joining the calls, the slower part.
            if (m_next > slice) {
                m_glancedOne.wait(lock, [&] { return m_done[slice] != 0; });
                return;
            }
        }
        glanceNext();
    }
}

}  // namespace fiscal::journal
