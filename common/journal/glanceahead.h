// A large part of a journal glanced ahead on other threads: each line's
// reading depends on nothing around it, so slices of lines are glanced side
// by side while the caller takes the glances in file order (feeding them to
// a Reader, which joins the calls as it does a line at a time).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "entry.h"

namespace fiscal::journal {

class GlanceAhead {
public:
    // Calls take(i, glanced) for each of `lines` (without their line ends)
    // in order, on this thread, `glanced` being glanceEntry of the line as
    // a Reader takes it (journalLine; `journalStart`: lines[0] is the
    // journal's first; an empty line left unread: a Reader skips it), while
    // `helpers` threads glance the lines after.
    template <class Take>
    void each(std::span<const std::string_view> lines, bool journalStart, unsigned helpers, Take take)
    {
        Run run(*this, lines, journalStart, helpers);
        for (std::size_t slice = 0; slice < run.slices(); ++slice) {
            run.waitFor(slice);
            const std::size_t end = std::min(lines.size(), (slice + 1) * kSliceLines);
            for (std::size_t i = slice * kSliceLines; i < end; ++i)
                take(i, std::move(m_glanced[i]));
        }
    }
    // Lets go of the glances' room, kept from one part to the next.
    void release() { m_glanced = {}; }

    static constexpr std::size_t kSliceLines = 512;

private:
    // One each(): its helpers, stopped and joined when it ends.
    class Run {
    public:
        Run(GlanceAhead &ahead, std::span<const std::string_view> lines, bool journalStart,
            unsigned helpers);
        ~Run();
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;
        std::size_t slices() const { return m_done.size(); }
        // Until slice `slice` is glanced; glances others meanwhile.
        void waitFor(std::size_t slice);

    private:
        // Glances the next slice nobody took; false when none is left.
        bool glanceNext();

        GlanceAhead &m_ahead;
        std::span<const std::string_view> m_lines;
        bool m_journalStart;
        std::mutex m_mutex;
        std::condition_variable m_glancedOne;
        std::size_t m_next = 0;     // the next slice to take, under m_mutex
        std::vector<char> m_done;   // per slice, under m_mutex
        bool m_stop = false;
        std::vector<std::thread> m_helpers;
    };

    std::vector<Glanced> m_glanced;
};

}  // namespace fiscal::journal
