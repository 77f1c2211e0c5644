#include "paperpane.h"

#include <utility>

#include "controlids.h"
#include "utf16_win32.h"

namespace viewer::win32 {

using fiscal::os::win32::wide;

std::vector<ControlRow> PaperPane::rows()
{
    using look::PaneId;
    return {
        {kPaperView, nullptr, 0, "", PaneId::Paper, look::paper.view},
        {kPaperStatus, WC_STATICW, kChild | SS_LEFT, "", PaneId::Paper, look::paper.status},
    };
}

PaperPane::PaperPane(const PaneParent &parent, const Tape *tape, std::function<void()> lineSelected)
    : m_parent(parent), m_tape(tape),
      m_roll(std::make_unique<PaperView>(parent.instance, parent.window, kPaperView, tape, parent.dpi)),
      m_lineSelected(std::move(lineSelected))
{
    ::SendMessageW(m_roll->handle(), WM_SETFONT, WPARAM(parent.font), FALSE);
    const std::vector<ControlRow> all = rows();
    createControls(parent, std::span(all).subspan(1));
}

void PaperPane::setTape(const Tape *tape)
{
    m_tape = tape;
    m_roll->setTape(tape);
}

void PaperPane::tapeChanged(bool restarted)
{
    m_roll->tapeChanged(restarted);
    showStatus();
}

void PaperPane::showStatus()
{
    const char *text = m_tape->lineCount() == 0 ? look::paper.empty
                       : m_roll->following()    ? look::paper.following
                                                : look::paper.paused;
    ::SetWindowTextW(m_parent.control(kPaperStatus), wide(text).c_str());
}

bool PaperPane::command(int id, WORD code)
{
    if (id != kPaperView)
        return false;
    if (code == PaperView::kSelected)
        m_lineSelected();
    else if (code == PaperView::kFollowing)
        showStatus();
    return true;
}

std::optional<LRESULT> PaperPane::notify(NMHDR &)
{
    return std::nullopt;  // the roll tells through WM_COMMAND
}

}  // namespace viewer::win32
