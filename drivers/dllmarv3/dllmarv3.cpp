// The 22 exported functions. Each checks for an armed fault first, before
// any object with a destructor exists here (the host's guard leaves with
// siglongjmp), then runs the call through the journal and the script.
#include "dllmarv3.h"

#include <string>

#include "fault.h"
#include "marv3global.h"
#include "runtime.h"

namespace marv3 {
namespace {

vprinter::FaceInstance<Marv3Face> &instance()
{
    static vprinter::FaceInstance<Marv3Face> one;
    return one;
}

vprinter::Runtime &runtime() { return instance().runtime(); }

}  // namespace

Marv3Face &face() { return instance().face(); }

void resetForTests() { instance().reset(); }

}  // namespace marv3

using vprinter::number;
using vprinter::text;

extern "C" {

DRIVER_API int32_t DRIVER_CALL InicializaDLL(const char *port)
{
    if (const auto fault = marv3::runtime().faultArmed("InicializaDLL", {text(port)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "InicializaDLL", {text(port)},
                             [&] { return marv3::face().inicializaDLL(port); });
}

DRIVER_API int32_t DRIVER_CALL FinalizaDLL(void)
{
    if (const auto fault = marv3::runtime().faultArmed("FinalizaDLL", {}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "FinalizaDLL", {},
                             [&] { return marv3::face().finalizaDLL(); });
}

DRIVER_API int32_t DRIVER_CALL Relatorio_XZ(const char *kind)
{
    if (const auto fault = marv3::runtime().faultArmed("Relatorio_XZ", {text(kind)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "Relatorio_XZ", {text(kind)},
                             [&] { return marv3::face().relatorioXZ(kind); });
}

DRIVER_API int32_t DRIVER_CALL FinalizaRelatorio(int32_t reserved)
{
    if (const auto fault = marv3::runtime().faultArmed("FinalizaRelatorio", {number(reserved)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "FinalizaRelatorio", {number(reserved)},
                             [&] { return marv3::face().finalizaRelatorio(reserved); });
}

DRIVER_API int32_t DRIVER_CALL ImprimeCabecalho(void)
{
    if (const auto fault = marv3::runtime().faultArmed("ImprimeCabecalho", {}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "ImprimeCabecalho", {},
                             [&] { return marv3::face().imprimeCabecalho(); });
}

DRIVER_API int32_t DRIVER_CALL VendaItem(const char *code, const char *description, const char *quantity, const char *unitPrice, const char *taxRate, const char *unit, const char *decimals)
{
    if (const auto fault = marv3::runtime().faultArmed("VendaItem", {text(code), text(description), text(quantity), text(unitPrice), text(taxRate), text(unit), text(decimals)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "VendaItem", {text(code), text(description), text(quantity), text(unitPrice), text(taxRate), text(unit), text(decimals)},
                             [&] { return marv3::face().vendaItem(code, description, quantity, unitPrice, taxRate, unit, decimals); });
}

DRIVER_API int32_t DRIVER_CALL Pagamento(const char *form, const char *description, const char *amount, const char *linked)
{
    if (const auto fault = marv3::runtime().faultArmed("Pagamento", {text(form), text(description), text(amount), text(linked)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "Pagamento", {text(form), text(description), text(amount), text(linked)},
                             [&] { return marv3::face().pagamento(form, description, amount, linked); });
}

DRIVER_API int32_t DRIVER_CALL FechaCupom(const char *operatorName)
{
    if (const auto fault = marv3::runtime().faultArmed("FechaCupom", {text(operatorName)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "FechaCupom", {text(operatorName)},
                             [&] { return marv3::face().fechaCupom(operatorName); });
}

DRIVER_API int32_t DRIVER_CALL AvancaLinhas(const char *lines)
{
    if (const auto fault = marv3::runtime().faultArmed("AvancaLinhas", {text(lines)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "AvancaLinhas", {text(lines)},
                             [&] { return marv3::face().avancaLinhas(lines); });
}

DRIVER_API int32_t DRIVER_CALL CancelaCupom(const char *which, const char *operatorName)
{
    if (const auto fault = marv3::runtime().faultArmed("CancelaCupom", {text(which), text(operatorName)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "CancelaCupom", {text(which), text(operatorName)},
                             [&] { return marv3::face().cancelaCupom(which, operatorName); });
}

DRIVER_API int32_t DRIVER_CALL AbreGaveta(void)
{
    if (const auto fault = marv3::runtime().faultArmed("AbreGaveta", {}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "AbreGaveta", {},
                             [&] { return marv3::face().abreGaveta(); });
}

DRIVER_API int32_t DRIVER_CALL EstadoImpressora(void)
{
    if (const auto fault = marv3::runtime().faultArmed("EstadoImpressora", {}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "EstadoImpressora", {},
                             [&] { return marv3::face().estadoImpressora(); });
}

DRIVER_API int32_t DRIVER_CALL LeSensor(const char *sensor)
{
    if (const auto fault = marv3::runtime().faultArmed("LeSensor", {text(sensor)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "LeSensor", {text(sensor)},
                             [&] { return marv3::face().leSensor(sensor); });
}

DRIVER_API int32_t DRIVER_CALL CancelaVenda(const char *reason)
{
    if (const auto fault = marv3::runtime().faultArmed("CancelaVenda", {text(reason)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "CancelaVenda", {text(reason)},
                             [&] { return marv3::face().cancelaVenda(reason); });
}

DRIVER_API int32_t DRIVER_CALL CancelaItem(const char *code, const char *item)
{
    if (const auto fault = marv3::runtime().faultArmed("CancelaItem", {text(code), text(item)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "CancelaItem", {text(code), text(item)},
                             [&] { return marv3::face().cancelaItem(code, item); });
}

DRIVER_API int32_t DRIVER_CALL AcrescimoSubtotal(const char *kind, const char *label, const char *amount)
{
    if (const auto fault = marv3::runtime().faultArmed("AcrescimoSubtotal", {text(kind), text(label), text(amount)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "AcrescimoSubtotal", {text(kind), text(label), text(amount)},
                             [&] { return marv3::face().acrescimoSubtotal(kind, label, amount); });
}

DRIVER_API int32_t DRIVER_CALL DescontoItem(const char *kind, const char *label, const char *amount)
{
    if (const auto fault = marv3::runtime().faultArmed("DescontoItem", {text(kind), text(label), text(amount)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "DescontoItem", {text(kind), text(label), text(amount)},
                             [&] { return marv3::face().descontoItem(kind, label, amount); });
}

DRIVER_API int32_t DRIVER_CALL DescontoSubtotal(const char *kind, const char *label, const char *amount)
{
    if (const auto fault = marv3::runtime().faultArmed("DescontoSubtotal", {text(kind), text(label), text(amount)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "DescontoSubtotal", {text(kind), text(label), text(amount)},
                             [&] { return marv3::face().descontoSubtotal(kind, label, amount); });
}

DRIVER_API int32_t DRIVER_CALL CargaAliquota(const char *index, const char *rate)
{
    if (const auto fault = marv3::runtime().faultArmed("CargaAliquota", {text(index), text(rate)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "CargaAliquota", {text(index), text(rate)},
                             [&] { return marv3::face().cargaAliquota(index, rate); });
}

DRIVER_API int32_t DRIVER_CALL FormaPagamento(const char *index, const char *name)
{
    if (const auto fault = marv3::runtime().faultArmed("FormaPagamento", {text(index), text(name)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "FormaPagamento", {text(index), text(name)},
                             [&] { return marv3::face().formaPagamento(index, name); });
}

// Journalled with its destination shown as the text it wrote ("" for none).
DRIVER_API int32_t DRIVER_CALL LeRegistrador(const char *reg, char *destination)
{
    if (const auto fault = marv3::runtime().faultArmed("LeRegistrador", {text(reg), text(destination ? "" : nullptr)}))
        vprinter::raiseFault(*fault);
    vprinter::Runtime &rt = marv3::runtime();
    rt.beginCall();
    const char *shown = destination ? "" : nullptr;
    std::string written;
    std::int32_t result = 0;
    bool scripted = false;
    if (auto code = rt.nextScripted("LeRegistrador")) {
        result = *code;
        scripted = true;
    } else {
        result = marv3::face().leRegistrador(reg, destination, written);
        if (destination)
            shown = written.c_str();
    }
    rt.journal("LeRegistrador", {text(reg), text(shown)}, result, scripted);
    return result;
}

DRIVER_API int32_t DRIVER_CALL EmiteVinculado(const char *coupon, const char *form)
{
    if (const auto fault = marv3::runtime().faultArmed("EmiteVinculado", {text(coupon), text(form)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(marv3::runtime(), "EmiteVinculado", {text(coupon), text(form)},
                             [&] { return marv3::face().emiteVinculado(coupon, form); });
}

}  // extern "C"
