#include "Princ.h"

#include "princdesign.h"

// The handlers are handed the view before it is built; they keep it for later.
TForm1::TForm1(kesta::DriverMarv3 &driver, fiscal::DriverThread &driverThread, QWidget *parent)
    : QWidget(parent),
      TForm1Handlers(driver, m_view),
      m_window(*this, driverThread),
      m_view(m_window.steps())
{
    fiscal::buildWindow<TForm1Handlers>(m_window, kesta::princDesign, *this, QString());
    m_view.FormCreate();
}
