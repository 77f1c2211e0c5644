/*
 * Puts the paper roll and its status line together. The roll is a window class of its own, made by
 * PaperView, while the status line goes through createControls(). The roll's WM_COMMAND codes
 * arrive at command(), which reports the picked line to m_picked or rewrites the status.
 */
#include "paperpane.h"

#include "controlids.h"
#include "utf16_win32.h"

namespace impressora::win32 {

using fiscal::os::win32::wide;

std::vector<ControlRow> PaperPane::rows()
{
    using design::PaneId;
    // The paper has to stay the first row: the constructor skips exactly that one.
    return {
        {kPaperView, nullptr, 0, "", PaneId::Paper, design::paper.view},
        {kPaperStatus, WC_STATICW, kChild | SS_LEFT, "", PaneId::Paper, design::paper.status},
    };
}

PaperPane::PaperPane(const PaneParent &parent, const Tape *tape, std::function<void(std::size_t line)> picked)
    : m_parent(parent),
      m_roll(std::make_unique<PaperView>(parent.instance, parent.window, kPaperView,
                                           parent.placeOf(kPaperView), parent.shows(kPaperView), tape,
                                           parent.dpi)),
      m_picked(std::move(picked))
{
    // Recorded by hand, as createControls() does this only for the controls it makes.
    parent.made(kPaperView, m_roll->handle());
    ::SendMessageW(m_roll->handle(), WM_SETFONT, WPARAM(parent.font), FALSE);
    // Named so that the rows outlive the span taken from them.
    const std::vector<ControlRow> all = rows();
    createControls(parent, std::span(all).subspan(1));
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
    ::SetWindowTextW(m_parent.control(kPaperStatus), wide(design::paperStatus(m_roll->status())).c_str());
}

bool PaperPane::command(int id, WORD code)
{
    if (id != kPaperView)
        return false;
    // With no callback set, a selection does nothing but still counts as handled.
    if (code == PaperView::kSelected && m_picked)
        m_picked(m_roll->selectedLine());
    else if (code == PaperView::kFollowing)
        showStatus();
    return true;
}

std::optional<LRESULT> PaperPane::notify(NMHDR &)
{
    return std::nullopt;
}

}  // namespace impressora::win32
