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
    m_roll->setTape(tape);
}

void PaperPane::tapeChanged(bool restarted)
{
    m_roll->tapeChanged(restarted);
    showStatus();
}

void PaperPane::showStatus()
{
    m_status->setText(text(look::paperStatus(m_roll->status())));
}

}  // namespace viewer::qt
