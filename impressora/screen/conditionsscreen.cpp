/*
 * Turns the pane's actions into edits of the printer's control file and keeps the outcome of the
 * latest one. The switches and the slowness are read from the session each time, and an edit of
 * them copies the session's present conditions, changes one member and hands the whole set back.
 * Without a printer the reads give false, zero or an empty path, and the edits do nothing.
 */
#include "conditionsscreen.h"

#include <algorithm>

namespace impressora {
namespace {

// controlPath() returns a reference, so its answer for no printer has to outlive the call.
const std::string kNoPath;

}  // namespace

void ConditionsScreen::setPrinter(Session *printer)
{
    m_printer = printer;
    m_lines.setLines(printer != nullptr ? &printer->controlLines() : nullptr);
    m_edit = {};
    m_face.clear();
    m_offered = false;
}

bool ConditionsScreen::editable() const { return !controlPath().empty(); }

const std::string &ConditionsScreen::controlPath() const
{
    return m_printer != nullptr ? m_printer->files().control : kNoPath;
}

bool ConditionsScreen::isOn(bool Conditions::*condition) const
{
    return m_printer != nullptr && m_printer->conditions().*condition;
}

long ConditionsScreen::slowness() const
{
    return m_printer != nullptr ? m_printer->conditions().slowMilliseconds : 0;
}

void ConditionsScreen::switched(bool Conditions::*condition, bool on)
{
    if (!editable())
        return;
    Conditions wanted = m_printer->conditions();
    wanted.*condition = on;
    m_edit = {m_printer->setConditions(wanted)};
}

bool ConditionsScreen::slowed(long milliseconds)
{
    if (!editable())
        return false;
    Conditions wanted = m_printer->conditions();
    // Clamped before the comparison, so 90000 typed while the file already has 60000 counts as no
    // change and nothing is written.
    wanted.slowMilliseconds = std::clamp(milliseconds, 0L, kSlowMaximum);
    if (wanted.slowMilliseconds == m_printer->conditions().slowMilliseconds)
        return false;
    m_edit = {m_printer->setConditions(wanted)};
    return true;
}

bool ConditionsScreen::add(std::string_view line)
{
    if (m_printer == nullptr)
        return false;
    m_edit = m_printer->addControlLine(line);
    return m_edit.failed.empty();
}

void ConditionsScreen::remove(int row)
{
    if (m_printer == nullptr || row < 0)
        return;
    if (const ControlLineRow *shown = m_lines.row(std::size_t(row)))
        m_edit = m_printer->removeControlLine(*shown);
}

bool ConditionsScreen::faceChanged()
{
    const std::string face = m_printer != nullptr ? m_printer->face() : std::string();
    // After setPrinter() m_face is empty, so an empty face would look unchanged; m_offered still
    // makes the first call answer true.
    if (m_offered && face == m_face)
        return false;
    m_face = face;
    m_offered = true;
    return true;
}

}  // namespace impressora
