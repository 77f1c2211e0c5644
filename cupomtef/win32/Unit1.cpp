/*
 * Builds the Win32 form from the shared design, with itself as the handlers its buttons run.
 */
#include "Unit1.h"

#include "unit1design.h"

TForm1::TForm1(DriverQ7 &driver, fiscal::DriverRoute &route)
    : ViewedForm(cupomtef::unit1Design, route), TForm1Handlers(driver, m_view)
{
}

void TForm1::create(HINSTANCE instance, HICON bigIcon, HICON smallIcon)
{
    m_form.create(*this, instance, bigIcon, smallIcon);
}
