#include "Unit1.h"

#include "boxes.h"
#include "cp1252.h"
#include "unit1design.h"

TForm1::TForm1(DriverQ7 &driver)
    : TForm1Handlers(driver, *this), m_form(cupomtef::unit1Design, *this)
{
}

void TForm1::create(HINSTANCE instance, HICON bigIcon, HICON smallIcon)
{
    m_form.create(instance, bigIcon, smallIcon);
}

std::optional<std::string> TForm1::fieldText(std::string_view field) const
{
    return fiscal::cp1252::fromField(m_form.text(field));
}

void TForm1::showMessage(std::string_view text)
{
    fiscal::win32::showMessage(text);
}

void TForm1::showFault(std::string_view text)
{
    fiscal::win32::showFault(text);
}

void TForm1::switchIndicatorOn()
{
    m_form.setVisible("Image2", false);
    m_form.setVisible("Image1", true);
}

void TForm1::switchIndicatorOff()
{
    m_form.setVisible("Image1", false);
    m_form.setVisible("Image2", true);
}
