/*
 * Input, resizing and the owner's requests become calls on the roll screen, which holds the state
 * and answers with change bits. apply() brings the scroll bars into line with the screen, repaints
 * and emits signals as those bits tell. A new operation has to pass its result to apply() too, or
 * the bars and the picture would lag behind the screen. Painting changes nothing: it draws the
 * band the screen lists.
 */
#include "paperview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

#include "impressoradesign.h"

namespace impressora::qt {

PaperView::PaperView(QWidget *parent)
    : QAbstractScrollArea(parent), m_look(paperLook()), m_screen(m_look.metrics, design::rollText())
{
    QPalette desk = viewport()->palette();
    desk.setColor(QPalette::Base, colour(design::paper.desk));
    viewport()->setPalette(desk);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(m_look.metrics.lineHeight);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PaperView::scrolled);
}

void PaperView::apply(unsigned change)
{
    // Setting the range or the value makes the bar emit valueChanged at once, which lands in
    // scrolled(); the flag keeps that from being taken for the reader's own scrolling.
    m_showing = true;
    QScrollBar &bar = *verticalScrollBar();
    bar.setPageStep(m_screen.viewHeight());
    // The screen counts pixels in 64 bits and the bar in int, so larger values stop at INT_MAX
    // rather than wrap.
    bar.setRange(0, int(std::min<std::int64_t>(m_screen.lowestTop(), INT_MAX)));
    bar.setValue(int(std::min<std::int64_t>(m_screen.top(), INT_MAX)));
    horizontalScrollBar()->setPageStep(viewport()->width());
    // A strip 400 wide in a viewport of 300 scrolls by 0 to 100; in one of 500 the range is 0 to 0
    // and the bar goes away.
    horizontalScrollBar()->setRange(0, std::max(0, m_look.stripWidth - viewport()->width()));
    m_showing = false;
    if (change != RollScreen::kNothing)
        viewport()->update();
    if (change & RollScreen::kFollowing)
        emit followingChanged(m_screen.following());
    if (change & RollScreen::kSelected)
        emit lineSelected(*m_screen.selected());
}

void PaperView::scrolled(int value)
{
    if (!m_showing)
        apply(m_screen.scrollTo(value));
}

void PaperView::setTape(const Tape *tape)
{
    apply(m_screen.setTape(tape));
}

void PaperView::tapeChanged(bool restarted)
{
    apply(m_screen.tapeChanged(restarted));
}

void PaperView::follow()
{
    apply(m_screen.follow());
}

int PaperView::stripX() const
{
    // Scrolling right moves the strip left, so the bar's value is taken off.
    return stripLeft(viewport()->width(), m_look.stripWidth) - horizontalScrollBar()->value();
}

void PaperView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    paintBand(painter, m_look, m_screen.drawn(), stripX(), viewport()->rect());
}

void PaperView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    apply(m_screen.resize(viewport()->height()));
}

void PaperView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    apply(m_screen.click(std::int64_t(event->position().y())));
}

void PaperView::keyPressEvent(QKeyEvent *event)
{
    static constexpr std::pair<int, RollKey> keys[] = {
        {Qt::Key_End, RollKey::End},       {Qt::Key_Home, RollKey::Home}, {Qt::Key_PageUp, RollKey::PageUp},
        {Qt::Key_PageDown, RollKey::PageDown}, {Qt::Key_Up, RollKey::Up},     {Qt::Key_Down, RollKey::Down},
    };
    for (const auto &[qtKey, key] : keys) {
        if (event->key() == qtKey)
            return apply(m_screen.key(key));
    }
    // Keys outside the table keep the scroll area's own handling.
    QAbstractScrollArea::keyPressEvent(event);
}

void PaperView::wheelEvent(QWheelEvent *event)
{
    // A purely sideways turn has no vertical part and is left to the base class.
    if (event->angleDelta().y() == 0)
        return QAbstractScrollArea::wheelEvent(event);
    apply(m_screen.wheel(event->angleDelta().y()));
}

void PaperView::selectLine(std::size_t line)
{
    apply(m_screen.pick(line));
}

void PaperView::markLines(std::size_t first, std::size_t count)
{
    apply(m_screen.mark(first, count));
}

void PaperView::setPowerCuts(std::vector<std::size_t> cuts)
{
    apply(m_screen.setPowerCuts(std::move(cuts)));
}

QRect PaperView::lineRect(std::size_t line) const
{
    return {stripX(), int(m_screen.lineTop(line)), m_look.stripWidth, m_look.metrics.lineHeight};
}

void PaperView::showLine(std::size_t line)
{
    apply(m_screen.reveal(line));
}

}  // namespace impressora::qt
