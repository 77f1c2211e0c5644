/*
 * Forwards each button to one step of a single Walkthrough, so all ten act on the same object.
 * Nothing is caught here: whatever a step throws passes on to the caller, which has to deal with
 * it.
 */
#include "handlers.h"

TForm1Handlers::TForm1Handlers(DriverQ7 &driver, WalkthroughView &view)
    : m_steps(driver, view)
{
}

// clang-format off
void TForm1Handlers::Button1Click() { m_steps.connect(); }
void TForm1Handlers::Button2Click() { m_steps.close(); }
void TForm1Handlers::Button3Click() { m_steps.openCoupon(); }
void TForm1Handlers::Button4Click() { m_steps.sellItem(); }
void TForm1Handlers::Button5Click() { m_steps.pay(); }
void TForm1Handlers::Button6Click() { m_steps.closeCoupon(); }
void TForm1Handlers::Button7Click() { m_steps.feedPaper(); }
void TForm1Handlers::Button8Click() { m_steps.openCardReceipt(); }
void TForm1Handlers::Button9Click() { m_steps.printReceiptLines(); }
void TForm1Handlers::Button10Click() { m_steps.closeCardReceipt(); }
// clang-format on
