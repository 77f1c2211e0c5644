#include "paperview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

#include "viewerdesign.h"

namespace viewer::qt {

PaperView::PaperView(QWidget *parent) : QAbstractScrollArea(parent), m_look(paperLook())
{
    QPalette desk = viewport()->palette();
    desk.setColor(QPalette::Base, colour(look::paper.desk));
    viewport()->setPalette(desk);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(m_look.metrics.lineHeight);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PaperView::scrolled);
}

void PaperView::setTape(const Tape *tape)
{
    m_tape = tape;
    m_marks = {};
    m_following = true;
    tapeChanged();
    emit followingChanged(true);
}

void PaperView::tapeChanged()
{
    if (m_tape && m_marks.selected && *m_marks.selected >= m_tape->lineCount())
        m_marks.selected.reset();
    updateRange();
    if (m_following)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void PaperView::updateRange()
{
    const std::int64_t height = m_tape ? RollLayout(*m_tape, m_look.metrics).height() : 0;
    const int page = viewport()->height();
    m_settingRange = true;
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setRange(0, int(std::clamp<std::int64_t>(height - page, 0, INT_MAX)));
    const int wide = m_look.stripWidth;
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, wide - viewport()->width()));
    m_settingRange = false;
}

void PaperView::scrolled(int value)
{
    // A range cut shorter moves the value too; only the reader scrolls away.
    if (m_settingRange && m_following)
        return;
    const bool atBottom = value >= verticalScrollBar()->maximum();
    if (atBottom != m_following) {
        m_following = atBottom;
        emit followingChanged(m_following);
    }
    viewport()->update();
}

void PaperView::follow()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    if (!m_following) {
        m_following = true;
        emit followingChanged(true);
    }
}

int PaperView::stripX() const
{
    const int free = viewport()->width() - m_look.stripWidth;
    return (free > 0 ? free / 2 : 0) - horizontalScrollBar()->value();
}

void PaperView::paintEvent(QPaintEvent *)
{
    if (!m_tape)
        return;
    QPainter painter(viewport());
    const std::int64_t top = verticalScrollBar()->value();
    paintRoll(painter, *m_tape, m_look, top, top + viewport()->height(), stripX(), m_marks);
}

void PaperView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRange();
    if (m_following)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void PaperView::mousePressEvent(QMouseEvent *event)
{
    if (!m_tape || event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const std::int64_t y = verticalScrollBar()->value() + std::int64_t(event->position().y());
    if (const auto line = RollLayout(*m_tape, m_look.metrics).lineAt(y))
        selectLine(*line);
}

void PaperView::keyPressEvent(QKeyEvent *event)
{
    QScrollBar &bar = *verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_End:
        follow();
        return;
    case Qt::Key_Home:
        bar.setValue(0);
        return;
    case Qt::Key_PageUp:
        bar.triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Up:
        bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Down:
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void PaperView::selectLine(std::size_t line)
{
    m_marks.selected = line;
    viewport()->update();
    emit lineSelected(line);
}

void PaperView::markLines(std::size_t first, std::size_t count)
{
    m_marks.markedFirst = first;
    m_marks.markedCount = count;
    viewport()->update();
}

void PaperView::setPowerCuts(std::vector<std::size_t> cuts)
{
    if (cuts == m_marks.powerCuts)
        return;
    m_marks.powerCuts = std::move(cuts);
    viewport()->update();
}

QRect PaperView::lineRect(std::size_t line) const
{
    const std::int64_t top = RollLayout(*m_tape, m_look.metrics).lineTop(line) - verticalScrollBar()->value();
    return {stripX(), int(top), m_look.stripWidth, m_look.metrics.lineHeight};
}

void PaperView::showLine(std::size_t line)
{
    if (!m_tape || line >= m_tape->lineCount())
        return;
    const QRect rect = lineRect(line);
    if (rect.top() >= 0 && rect.bottom() < viewport()->height())
        return;
    const std::int64_t top = RollLayout(*m_tape, m_look.metrics).lineTop(line);
    verticalScrollBar()->setValue(int(std::clamp<std::int64_t>(top - viewport()->height() / 3, 0, INT_MAX)));
}

}  // namespace viewer::qt
