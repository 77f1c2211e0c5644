/*
 * Builds the Qt panel from its design, then selects the first port, which needs the combo box to
 * exist already.
 */
#include "Princ.h"

#include "princdesign.h"

TForm1::TForm1(kesta::DriverMarv3 &driver, fiscal::DriverRoute &route, QWidget *parent)
    : QWidget(parent), ViewedQtWindow(*this, route), TForm1Handlers(driver, m_view)
{
    fiscal::buildWindow<TForm1Handlers>(m_window, kesta::princDesign, *this, QString());
    m_view.FormCreate();
}
