#include "linkeddrivermarv3.h"

#include "dllmarv3.h"
#include "faultguard.h"

// Naming every function here is what makes the loader bind all 22 at start.

namespace kesta {

using fiscal::guardedCall;

std::int32_t LinkedDriverMarv3::InicializaDLL(const char *port)
{
    return guardedCall("InicializaDLL", &::InicializaDLL, port);
}

std::int32_t LinkedDriverMarv3::FinalizaDLL()
{
    return guardedCall("FinalizaDLL", &::FinalizaDLL);
}

std::int32_t LinkedDriverMarv3::Relatorio_XZ(const char *kind)
{
    return guardedCall("Relatorio_XZ", &::Relatorio_XZ, kind);
}

std::int32_t LinkedDriverMarv3::FinalizaRelatorio(std::int32_t reserved)
{
    return guardedCall("FinalizaRelatorio", &::FinalizaRelatorio, reserved);
}

std::int32_t LinkedDriverMarv3::ImprimeCabecalho()
{
    return guardedCall("ImprimeCabecalho", &::ImprimeCabecalho);
}

std::int32_t LinkedDriverMarv3::VendaItem(const char *code, const char *description,
                                          const char *quantity, const char *unitPrice,
                                          const char *taxRate, const char *unit,
                                          const char *decimals)
{
    return guardedCall("VendaItem", &::VendaItem, code, description, quantity, unitPrice,
                       taxRate, unit, decimals);
}

std::int32_t LinkedDriverMarv3::Pagamento(const char *form, const char *description,
                                          const char *amount, const char *linked)
{
    return guardedCall("Pagamento", &::Pagamento, form, description, amount, linked);
}

std::int32_t LinkedDriverMarv3::FechaCupom(const char *operatorName)
{
    return guardedCall("FechaCupom", &::FechaCupom, operatorName);
}

std::int32_t LinkedDriverMarv3::AvancaLinhas(const char *lines)
{
    return guardedCall("AvancaLinhas", &::AvancaLinhas, lines);
}

std::int32_t LinkedDriverMarv3::CancelaCupom(const char *which, const char *operatorName)
{
    return guardedCall("CancelaCupom", &::CancelaCupom, which, operatorName);
}

std::int32_t LinkedDriverMarv3::AbreGaveta()
{
    return guardedCall("AbreGaveta", &::AbreGaveta);
}

std::int32_t LinkedDriverMarv3::EstadoImpressora()
{
    return guardedCall("EstadoImpressora", &::EstadoImpressora);
}

std::int32_t LinkedDriverMarv3::LeSensor(const char *sensor)
{
    return guardedCall("LeSensor", &::LeSensor, sensor);
}

std::int32_t LinkedDriverMarv3::CancelaVenda(const char *reason)
{
    return guardedCall("CancelaVenda", &::CancelaVenda, reason);
}

std::int32_t LinkedDriverMarv3::CancelaItem(const char *code, const char *item)
{
    return guardedCall("CancelaItem", &::CancelaItem, code, item);
}

std::int32_t LinkedDriverMarv3::AcrescimoSubtotal(const char *kind, const char *text,
                                                  const char *amount)
{
    return guardedCall("AcrescimoSubtotal", &::AcrescimoSubtotal, kind, text, amount);
}

std::int32_t LinkedDriverMarv3::DescontoItem(const char *kind, const char *text,
                                             const char *amount)
{
    return guardedCall("DescontoItem", &::DescontoItem, kind, text, amount);
}

std::int32_t LinkedDriverMarv3::DescontoSubtotal(const char *kind, const char *text,
                                                 const char *amount)
{
    return guardedCall("DescontoSubtotal", &::DescontoSubtotal, kind, text, amount);
}

std::int32_t LinkedDriverMarv3::CargaAliquota(const char *index, const char *rate)
{
    return guardedCall("CargaAliquota", &::CargaAliquota, index, rate);
}

std::int32_t LinkedDriverMarv3::FormaPagamento(const char *index, const char *name)
{
    return guardedCall("FormaPagamento", &::FormaPagamento, index, name);
}

std::int32_t LinkedDriverMarv3::LeRegistrador(const char *reg, char *destination)
{
    return guardedCall("LeRegistrador", &::LeRegistrador, reg, destination);
}

std::int32_t LinkedDriverMarv3::EmiteVinculado(const char *coupon, const char *form)
{
    return guardedCall("EmiteVinculado", &::EmiteVinculado, coupon, form);
}

}  // namespace kesta
