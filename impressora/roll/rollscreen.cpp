/*
 * Keeps the scroll position, the following state and the marks, and answers each event with the
 * Change flags of what it altered. m_top is written in scrollTo alone, which clamps it and derives
 * the following state from it; the other moves work out a target row and hand it over. What alters
 * lowestTop() (the tape, the metrics, the view's height) must therefore end in scrollTo or follow,
 * or the top could be left out of range. The layout is built anew from the tape for each question.
 */
#include "rollscreen.h"

#include <algorithm>

namespace impressora {

std::int64_t RollScreen::height() const
{
    return m_tape != nullptr ? layout().height() : 0;
}

std::int64_t RollScreen::lowestTop() const
{
    return std::max<std::int64_t>(0, height() - m_viewHeight);
}

// Scrolling up pauses the following; arriving at the bottom resumes it.
unsigned RollScreen::scrollTo(std::int64_t top)
{
    const std::int64_t was = m_top;
    m_top = std::clamp<std::int64_t>(top, 0, lowestTop());
    unsigned change = m_top != was ? kMoved : kNothing;
    const bool atBottom = m_top >= lowestTop();
    // A roll that fits in the view has lowestTop() 0, so it is at its bottom whatever is asked and
    // cannot be paused.
    if (atBottom != m_following) {
        m_following = atBottom;
        change |= kFollowing | kMoved;
    }
    return change;
}

unsigned RollScreen::follow()
{
    const bool was = m_following;
    // Set before scrollTo, which then finds no state to turn; the turn is reported below from
    // `was`.
    m_following = true;
    unsigned change = scrollTo(lowestTop());
    if (!was)
        change |= kFollowing;
    return change;
}

unsigned RollScreen::setTape(const Tape *tape)
{
    m_tape = tape;
    m_marks = {};
    // Cleared so that follow() sees the state turn and reports kFollowing for a new tape, even if
    // the old one was being followed.
    m_following = false;
    return follow() | kMoved;
}

unsigned RollScreen::tapeChanged(bool restarted)
{
    unsigned change = kMoved;
    if (restarted) {
        m_marks.selected.reset();
        m_marks.markedCount = 0;
        return change | follow();
    }
    if (m_marks.selected && !hasLine(*m_marks.selected))
        m_marks.selected.reset();
    // m_following still holds the state from before the growth. Asking for the old top while
    // following would leave the view above the new bottom and pause it.
    return change | scrollTo(m_following ? lowestTop() : m_top);
}

unsigned RollScreen::setMetrics(RollMetrics metrics)
{
    m_metrics = metrics;
    return kMoved | scrollTo(m_following ? lowestTop() : m_top);
}

unsigned RollScreen::resize(int viewHeight)
{
    m_viewHeight = std::max(0, viewHeight);
    return kMoved | scrollTo(m_following ? lowestTop() : m_top);
}

unsigned RollScreen::scrollLines(int lines)
{
    return scrollTo(m_top + std::int64_t(lines) * m_metrics.lineHeight);
}

// A page keeps one line of the last in view.
unsigned RollScreen::scrollPages(int pages)
{
    // At least one line, so a view less than two lines high still moves.
    const int page = std::max(m_metrics.lineHeight, m_viewHeight - m_metrics.lineHeight);
    return scrollTo(m_top + std::int64_t(pages) * page);
}

unsigned RollScreen::wheel(int delta)
{
    // Multiplying before dividing keeps parts of a notch: with 16-row lines, 120 scrolls up 48
    // rows and 30 scrolls up 12.
    return scrollTo(m_top - std::int64_t(delta) * kWheelLines * m_metrics.lineHeight / kWheelNotch);
}

unsigned RollScreen::key(RollKey key)
{
    switch (key) {
    case RollKey::End: return follow();
    case RollKey::Home: return scrollTo(0);
    case RollKey::PageUp: return scrollPages(-1);
    case RollKey::PageDown: return scrollPages(1);
    case RollKey::Up:
        if (m_marks.selected && *m_marks.selected > 0 && hasLine(*m_marks.selected - 1))
            return select(*m_marks.selected - 1);
        return scrollLines(-1);
    case RollKey::Down:
        if (m_marks.selected && hasLine(*m_marks.selected + 1))
            return select(*m_marks.selected + 1);
        return scrollLines(1);
    }
    return kNothing;
}

unsigned RollScreen::click(std::int64_t y)
{
    const std::optional<std::size_t> line = lineAt(y);
    return line ? pick(*line) : kNothing;  // none on the desk between two pieces, or in a margin
}

unsigned RollScreen::pick(std::size_t line)
{
    m_marks.selected = line;
    return kMoved | kSelected;
}

unsigned RollScreen::select(std::size_t line)
{
    unsigned change = pick(line);
    if (!hasLine(line))
        return change;
    // These rows are counted from the view's top, so m_top is added back to make a target for
    // scrollTo.
    const std::int64_t top = lineTop(line), bottom = top + m_metrics.lineHeight;
    if (top < 0)
        change |= scrollTo(m_top + top);
    else if (bottom > m_viewHeight)
        change |= scrollTo(m_top + bottom - m_viewHeight);
    return change;
}

unsigned RollScreen::mark(std::size_t first, std::size_t count)
{
    m_marks.markedFirst = first;
    m_marks.markedCount = count;
    const std::optional<std::size_t> picked = m_marks.selected;
    if (picked && *picked >= first && *picked - first < count)
        return kMoved;
    return kMoved | reveal(first, count);
}

unsigned RollScreen::reveal(std::size_t first, std::size_t count)
{
    if (count == 0 || !hasLine(first))
        return kNothing;
    const std::size_t last = std::min(first + count, m_tape->lineCount()) - 1;
    const std::int64_t top = lineTop(first), end = lineTop(last) + m_metrics.lineHeight;
    if (top >= 0 && end <= m_viewHeight)
        return kNothing;
    const std::int64_t tall = end - top;
    // A block 100 rows tall, 1000 below the top of a 400-row view, moves the top by 1000 - 150 =
    // 850, which leaves 150 rows above it and 150 below.
    return scrollTo(m_top + (tall <= m_viewHeight ? top - (m_viewHeight - tall) / 2 : top));
}

unsigned RollScreen::setPowerCuts(std::vector<std::size_t> cuts)
{
    if (cuts == m_marks.powerCuts)
        return kNothing;
    m_marks.powerCuts = std::move(cuts);
    return kMoved;
}

RollStatus RollScreen::status() const
{
    if (m_tape == nullptr || m_tape->lineCount() == 0)
        return RollStatus::Empty;
    return m_following ? RollStatus::Following : RollStatus::Paused;
}

std::int64_t RollScreen::lineTop(std::size_t line) const
{
    if (m_tape == nullptr)
        return -m_top;
    return layout().lineTop(line) - m_top;
}

std::optional<std::size_t> RollScreen::lineAt(std::int64_t y) const
{
    if (m_tape == nullptr || m_tape->lineCount() == 0)
        return std::nullopt;
    return layout().lineAt(m_top + y);
}

RollBand RollScreen::drawn() const
{
    if (m_tape == nullptr) {
        RollBand none;
        none.empty = true;
        return none;
    }
    return rollBand(*m_tape, layout(), m_marks, m_text, m_top, m_top + m_viewHeight);
}

}  // namespace impressora
