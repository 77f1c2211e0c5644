/*
 * Takes the design at construction but makes the window in create(), after which FormCreate can
 * select the port.
 */
#include "Princ.h"

#include "princdesign.h"

TForm1::TForm1(kesta::DriverMarv3 &driver, fiscal::DriverRoute &route)
    : ViewedForm(kesta::princDesign, route), TForm1Handlers(driver, m_view)
{
}

void TForm1::create(HINSTANCE instance, HICON bigIcon, HICON smallIcon, HWND owner)
{
    m_form.create(*this, instance, bigIcon, smallIcon, owner);
    m_view.FormCreate();
}
