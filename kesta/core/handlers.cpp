/*
 * Forwards each button's click to one method of the TestActions object that is built from the
 * driver and view given at construction. The handlers keep no state of their own, check nothing
 * and catch nothing, so whatever an action throws goes on to the window layer that ran the click.
 * The numbers follow no working order: this pairing, together with the captions in the design
 * data, decides what a button does.
 */
#include "handlers.h"

// The view reference is handed on at once, so a window that owns its view must construct it before
// this base.
TForm1Handlers::TForm1Handlers(kesta::DriverMarv3 &driver, kesta::ActionsView &view)
    : m_actions(driver, view)
{
}

// clang-format off
void TForm1Handlers::Button1Click() { m_actions.inicializaDll(); }
void TForm1Handlers::Button2Click() { m_actions.finalizaDll(); }
void TForm1Handlers::Button3Click() { m_actions.leituraX(); }
void TForm1Handlers::Button5Click() { m_actions.finalizaRelatorio(); }
void TForm1Handlers::Button6Click() { m_actions.finalizaCupom(); }
void TForm1Handlers::Button7Click() { m_actions.pagamento(); }
void TForm1Handlers::Button8Click() { m_actions.vendaItem(); }
void TForm1Handlers::Button9Click() { m_actions.imprimeCabecalho(); }
void TForm1Handlers::Button10Click() { m_actions.cargaAliquota(); }
void TForm1Handlers::Button11Click() { m_actions.cancelaAnterior(); }
void TForm1Handlers::Button12Click() { m_actions.reducaoZ(); }
void TForm1Handlers::Button13Click() { m_actions.abreGaveta(); }
void TForm1Handlers::Button14Click() { m_actions.estadoImpressora(); }
void TForm1Handlers::Button15Click() { m_actions.leSensor(); }
void TForm1Handlers::Button16Click() { m_actions.cancelaItem(); }
void TForm1Handlers::Button17Click() { m_actions.cargaFormaPagamento(); }
void TForm1Handlers::Button18Click() { m_actions.acrescimoCupom(); }
void TForm1Handlers::Button19Click() { m_actions.cancelaCupom(); }
void TForm1Handlers::Button20Click() { m_actions.numeroCupom(); }
void TForm1Handlers::Button21Click() { m_actions.descontoItem(); }
void TForm1Handlers::Button22Click() { m_actions.descontoCupom(); }
void TForm1Handlers::Button23Click() { m_actions.avancaLinhas(); }
void TForm1Handlers::Button24Click() { m_actions.emiteVinculado(); }
// clang-format on
