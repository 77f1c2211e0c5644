#include "Princ.h"

#include "princdesign.h"

// The handlers are handed the view before it is built; they keep it for later.
TForm1::TForm1(kesta::DriverMarv3 &driver, fiscal::DriverThread &driverThread)
    : TForm1Handlers(driver, m_view),
      m_form(kesta::princDesign, *this, driverThread),
      m_view(m_form.steps())
{
}

void TForm1::create(HINSTANCE instance, HICON bigIcon, HICON smallIcon, HWND owner)
{
    m_form.create(instance, bigIcon, smallIcon, owner);
    m_view.FormCreate();
}
