// Places widgets in their parent at their designed places, and keeps each
// anchored edge's distance to the parent's edge as the parent is resized.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <utility>
#include <vector>

#include "impressoradesign.h"

namespace impressora::qt {

QRect designedRect(const design::Rect &rect);

class Anchoring final : public QObject {
public:
    // `designed`: the parent's own designed size.
    Anchoring(QWidget &parent, QSize designed);
    // Again for the same child: moves it to its new place.
    void place(QWidget &child, const design::Place &place);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();

    QWidget &m_parent;
    QSize m_designed;
    std::vector<std::pair<QPointer<QWidget>, design::Place>> m_children;
};

}  // namespace impressora::qt
