/*
 * Passes what the actions show on to the window.
 */
#include "princview.h"

#include "cp1252.h"

namespace kesta {

void PrincView::FormCreate()
{
    m_window.select("ComboBox1", 0);
}

void PrincView::showMessage(const std::string &text)
{
    m_window.showMessage(text);
}

// Register text arrives in code page 1252 and is converted to UTF-8 here; the other texts pass
// unchanged.
void PrincView::showRegister(std::string_view text)
{
    m_window.showMessage(fiscal::cp1252::toUtf8(text));
}

void PrincView::showFault(std::string_view text)
{
    m_window.showFault(text);
}

}  // namespace kesta
