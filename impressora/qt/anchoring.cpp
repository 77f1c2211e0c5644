/*
 * Lays child widgets out from their designed places: place() records a child, and layOut() sets
 * every recorded child's geometry from how far the parent has outgrown its designed size. The
 * event filter on the parent runs layOut() again at each resize.
 */
#include "anchoring.h"

#include <QEvent>

#include <algorithm>

namespace impressora::qt {

QRect designedRect(const design::Rect &rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

Anchoring::Anchoring(QWidget &parent, QSize designed)
    : QObject(&parent), m_parent(parent), m_designed(designed)
{
    parent.installEventFilter(this);
}

void Anchoring::place(QWidget &child, const design::Place &place)
{
    // Reparenting hides a widget, so a child already in the parent is left alone.
    if (child.parentWidget() != &m_parent)
        child.setParent(&m_parent);
    const auto known = std::find_if(m_children.begin(), m_children.end(),
                                    [&child](const auto &placed) { return placed.first == &child; });
    if (known != m_children.end())
        known->second = place;
    else
        m_children.emplace_back(&child, place);
    layOut();
}

bool Anchoring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_parent && event->type() == QEvent::Resize)
        layOut();
    return QObject::eventFilter(watched, event);
}

void Anchoring::layOut()
{
    // Before the parent is first shown its size means nothing yet.
    const QSize now = m_parent.size().expandedTo(m_designed);
    // Designed 400 wide and now 460, this is 60; at 300 it is 0, as expandedTo() keeps the larger.
    const int wider = now.width() - m_designed.width();
    const int taller = now.height() - m_designed.height();
    for (const auto &[child, place] : m_children) {
        // A deleted child's QPointer is null; its entry stays and is passed over.
        if (!child)
            continue;
        child->setGeometry(designedRect(design::placed(place, {wider, taller})));
    }
}

}  // namespace impressora::qt
