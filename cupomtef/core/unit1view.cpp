/*
 * Passes the steps' requests on to a fiscal::Window, which must outlive this view. The indicator
 * is a pair of pictures found by name, of which each switch leaves only one visible.
 */
#include "unit1view.h"

std::optional<std::string> TForm1View::fieldText(std::string_view field) const
{
    return m_window.fieldText(field);
}

void TForm1View::showMessage(std::string_view text)
{
    m_window.showMessage(text);
}

void TForm1View::showFault(std::string_view text)
{
    m_window.showFault(text);
}

// OFF hides before ON shows, and the other way round.
void TForm1View::switchIndicatorOn()
{
    m_window.setVisible("Image2", false);
    m_window.setVisible("Image1", true);
}

void TForm1View::switchIndicatorOff()
{
    m_window.setVisible("Image1", false);
    m_window.setVisible("Image2", true);
}
