// A large part of a journal glanced ahead on other threads: each line's
// reading depends on nothing around it, so slices of lines are glanced side
// by side while the caller takes the glances in file order (feeding them to
// a Reader, which joins the calls as it does a line at a time). The helper
// threads stay from one part to the next (a thread is costly to start,
// under Wine most), waiting for the next part, until release().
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
    GlanceAhead() = default;
    ~GlanceAhead() { release(); }
    GlanceAhead(const GlanceAhead &) = delete;
    GlanceAhead &operator=(const GlanceAhead &) = delete;

    // Calls take(i, glanced) for each of `lines` (without their line ends)
    // in order, on this thread, `glanced` being glanceEntry of the line as
    // a Reader takes it (journalLine; `journalStart`: lines[0] is the
    // journal's first; an empty line left unread: a Reader skips it), while
    // `helpers` threads glance the lines after.
    template <class Take>
    void each(std::span<const std::string_view> lines, bool journalStart, unsigned helpers, Take take)
    {
        const Part part(*this, lines, journalStart, helpers);
        for (std::size_t slice = 0; slice * kSliceLines < lines.size(); ++slice) {
            waitFor(slice);
            const std::size_t end = std::min(lines.size(), (slice + 1) * kSliceLines);
            for (std::size_t i = slice * kSliceLines; i < end; ++i)
                take(i, std::move(m_glanced[i]));
        }
    }
    // Ends the helper threads and lets go of the glances' room.
    void release();

    static constexpr std::size_t kSliceLines = 512;

private:
    // One each(): handed to the helpers, and taken back from them when it
    // ends (the last slices glanced, or the caller's take threw).
    struct Part {
        Part(GlanceAhead &ahead, std::span<const std::string_view> lines, bool journalStart,
             unsigned helpers);
        ~Part();
        Part(const Part &) = delete;
        Part &operator=(const Part &) = delete;
        GlanceAhead &ahead;
    };
    // Until slice `slice` is glanced; glances it here when no helper took it.
    void waitFor(std::size_t slice);
    // Glances the next slice nobody took; false when none is left.
    bool glanceNext(std::unique_lock<std::mutex> &lock);
    void help();

    std::vector<Glanced> m_glanced;
    std::mutex m_mutex;
    std::condition_variable m_partCame, m_glancedOne, m_idle;
    // The part being glanced, under m_mutex.
    std::span<const std::string_view> m_lines;
    bool m_journalStart = false;
    std::size_t m_next = 0, m_slices = 0;
    std::vector<char> m_done;     // per slice
    std::size_t m_glancing = 0;   // slices being glanced now
    std::size_t m_part = 0;       // counts the parts handed out
    bool m_quit = false;
    std::vector<std::thread> m_helpers;
};

}  // namespace fiscal::journal
