/*
 * Joins the roll to its status line: the text is worked out again at the start, after a tape
 * change and whenever the roll starts or stops following.
 */
#include "paperpane.h"

#include <QGroupBox>
#include <QLabel>

#include "panewidgets.h"
#include "paperview.h"

namespace impressora::qt {

PaperPane::PaperPane(QGroupBox &box) : m_roll(new PaperView), m_status(new QLabel)
{
    Anchoring &places = paneAnchoring(box, design::PaneId::Paper);
    places.place(*m_roll, design::paper.view);
    places.place(*m_status, design::paper.status);
    // The roll is the context object, so the connection ends with it.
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
    m_status->setText(text(design::paperStatus(m_roll->status())));
}

}  // namespace impressora::qt
