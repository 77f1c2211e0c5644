#include "paperpane.h"

#include <QGroupBox>
#include <QLabel>

#include "panewidgets.h"
#include "paperview.h"

namespace viewer::qt {

PaperPane::PaperPane(QGroupBox &box) : m_roll(new PaperView), m_status(new QLabel)
{
    Anchoring &places = paneAnchoring(box, look::PaneId::Paper);
    places.place(*m_roll, look::paper.view);
    places.place(*m_status, look::paper.status);
    QObject::connect(m_roll, &PaperView::followingChanged, m_roll, [this] { showStatus(); });
    showStatus();
}

void PaperPane::setTape(const Tape *tape)
{
    m_tape = tape;
    m_roll->setTape(tape);
}

void PaperPane::tapeChanged()
{
    m_roll->tapeChanged();
    showStatus();
}

void PaperPane::showStatus()
{
    const bool empty = m_tape == nullptr || m_tape->lineCount() == 0;
    m_status->setText(text(empty                 ? look::paper.empty
                           : m_roll->following() ? look::paper.following
                                                 : look::paper.paused));
}

}  // namespace viewer::qt
