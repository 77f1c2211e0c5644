#include "princview.h"

namespace kesta {

void PrincView::FormCreate()
{
    m_window.select("ComboBox1", 0);
}

void PrincView::showMessage(const std::string &text)
{
    m_window.showMessage(text, fiscal::TextCode::Utf8);
}

void PrincView::showRegister(std::string_view text)
{
    m_window.showMessage(text, fiscal::TextCode::Windows1252);
}

void PrincView::showFault(std::string_view text)
{
    m_window.showFault(text);
}

}  // namespace kesta
