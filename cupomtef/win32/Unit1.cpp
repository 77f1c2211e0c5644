#include "Unit1.h"

#include "unit1design.h"

// The handlers are handed the view before it is built; they keep it for later.
TForm1::TForm1(DriverQ7 &driver, fiscal::DriverThread &driverThread)
    : TForm1Handlers(driver, m_view),
      m_form(cupomtef::unit1Design, *this, driverThread),
      m_view(m_form.steps())
{
}

void TForm1::create(HINSTANCE instance, HICON bigIcon, HICON smallIcon)
{
    m_form.create(instance, bigIcon, smallIcon);
}
