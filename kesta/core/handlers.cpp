#include "handlers.h"

#include "reporting.h"

using fiscal::reportingFaults;

TForm1Handlers::TForm1Handlers(kesta::DriverMarv3 &driver, kesta::ActionsView &view)
    : m_view(view), m_actions(driver, view)
{
}

// clang-format off
void TForm1Handlers::Button1Click() { reportingFaults(m_view, [this] { m_actions.inicializaDll(); }); }
void TForm1Handlers::Button2Click() { reportingFaults(m_view, [this] { m_actions.finalizaDll(); }); }
void TForm1Handlers::Button3Click() { reportingFaults(m_view, [this] { m_actions.leituraX(); }); }
void TForm1Handlers::Button5Click() { reportingFaults(m_view, [this] { m_actions.finalizaRelatorio(); }); }
void TForm1Handlers::Button6Click() { reportingFaults(m_view, [this] { m_actions.finalizaCupom(); }); }
void TForm1Handlers::Button7Click() { reportingFaults(m_view, [this] { m_actions.pagamento(); }); }
void TForm1Handlers::Button8Click() { reportingFaults(m_view, [this] { m_actions.vendaItem(); }); }
void TForm1Handlers::Button9Click() { reportingFaults(m_view, [this] { m_actions.imprimeCabecalho(); }); }
void TForm1Handlers::Button10Click() { reportingFaults(m_view, [this] { m_actions.cargaAliquota(); }); }
void TForm1Handlers::Button11Click() { reportingFaults(m_view, [this] { m_actions.cancelaAnterior(); }); }
void TForm1Handlers::Button12Click() { reportingFaults(m_view, [this] { m_actions.reducaoZ(); }); }
void TForm1Handlers::Button13Click() { reportingFaults(m_view, [this] { m_actions.abreGaveta(); }); }
void TForm1Handlers::Button14Click() { reportingFaults(m_view, [this] { m_actions.estadoImpressora(); }); }
void TForm1Handlers::Button15Click() { reportingFaults(m_view, [this] { m_actions.leSensor(); }); }
void TForm1Handlers::Button16Click() { reportingFaults(m_view, [this] { m_actions.cancelaItem(); }); }
void TForm1Handlers::Button17Click() { reportingFaults(m_view, [this] { m_actions.cargaFormaPagamento(); }); }
void TForm1Handlers::Button18Click() { reportingFaults(m_view, [this] { m_actions.acrescimoCupom(); }); }
void TForm1Handlers::Button19Click() { reportingFaults(m_view, [this] { m_actions.cancelaCupom(); }); }
void TForm1Handlers::Button20Click() { reportingFaults(m_view, [this] { m_actions.numeroCupom(); }); }
void TForm1Handlers::Button21Click() { reportingFaults(m_view, [this] { m_actions.descontoItem(); }); }
void TForm1Handlers::Button22Click() { reportingFaults(m_view, [this] { m_actions.descontoCupom(); }); }
void TForm1Handlers::Button23Click() { reportingFaults(m_view, [this] { m_actions.avancaLinhas(); }); }
void TForm1Handlers::Button24Click() { reportingFaults(m_view, [this] { m_actions.emiteVinculado(); }); }
// clang-format on
