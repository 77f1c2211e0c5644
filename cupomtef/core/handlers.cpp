#include "handlers.h"

#include "reporting.h"

using fiscal::reportingFaults;

TForm1Handlers::TForm1Handlers(DriverQ7 &driver, WalkthroughView &view)
    : m_view(view), m_steps(driver, view)
{
}

// clang-format off
void TForm1Handlers::Button1Click() { reportingFaults(m_view, [this] { m_steps.connect(); }); }
void TForm1Handlers::Button2Click() { reportingFaults(m_view, [this] { m_steps.close(); }); }
void TForm1Handlers::Button3Click() { reportingFaults(m_view, [this] { m_steps.openCoupon(); }); }
void TForm1Handlers::Button4Click() { reportingFaults(m_view, [this] { m_steps.sellItem(); }); }
void TForm1Handlers::Button5Click() { reportingFaults(m_view, [this] { m_steps.pay(); }); }
void TForm1Handlers::Button6Click() { reportingFaults(m_view, [this] { m_steps.closeCoupon(); }); }
void TForm1Handlers::Button7Click() { reportingFaults(m_view, [this] { m_steps.feedPaper(); }); }
void TForm1Handlers::Button8Click() { reportingFaults(m_view, [this] { m_steps.openCardReceipt(); }); }
void TForm1Handlers::Button9Click() { reportingFaults(m_view, [this] { m_steps.printReceiptLines(); }); }
void TForm1Handlers::Button10Click() { reportingFaults(m_view, [this] { m_steps.closeCardReceipt(); }); }
// clang-format on
