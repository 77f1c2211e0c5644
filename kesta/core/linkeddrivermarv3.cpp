#include "linkeddrivermarv3.h"

#include "dllmarv3.h"
#include "drivercalls.h"

// Naming every function here is what makes the loader bind all 22 at start.

namespace kesta {

using fiscal::driverCall;

std::int32_t LinkedDriverMarv3::InicializaDLL(const char *port)
{
    return driverCall("InicializaDLL", &::InicializaDLL, port);
}

std::int32_t LinkedDriverMarv3::FinalizaDLL()
{
    return driverCall("FinalizaDLL", &::FinalizaDLL);
}

std::int32_t LinkedDriverMarv3::Relatorio_XZ(const char *kind)
{
    return driverCall("Relatorio_XZ", &::Relatorio_XZ, kind);
}

std::int32_t LinkedDriverMarv3::FinalizaRelatorio(std::int32_t reserved)
{
    return driverCall("FinalizaRelatorio", &::FinalizaRelatorio, reserved);
}

std::int32_t LinkedDriverMarv3::ImprimeCabecalho()
{
    return driverCall("ImprimeCabecalho", &::ImprimeCabecalho);
}

std::int32_t LinkedDriverMarv3::VendaItem(const char *code, const char *description,
                                          const char *quantity, const char *unitPrice,
                                          const char *taxRate, const char *unit,
                                          const char *decimals)
{
    return driverCall("VendaItem", &::VendaItem, code, description, quantity, unitPrice,
                       taxRate, unit, decimals);
}

std::int32_t LinkedDriverMarv3::Pagamento(const char *form, const char *description,
                                          const char *amount, const char *linked)
{
    return driverCall("Pagamento", &::Pagamento, form, description, amount, linked);
}

std::int32_t LinkedDriverMarv3::FechaCupom(const char *operatorName)
{
    return driverCall("FechaCupom", &::FechaCupom, operatorName);
}

std::int32_t LinkedDriverMarv3::AvancaLinhas(const char *lines)
{
    return driverCall("AvancaLinhas", &::AvancaLinhas, lines);
}

std::int32_t LinkedDriverMarv3::CancelaCupom(const char *which, const char *operatorName)
{
    return driverCall("CancelaCupom", &::CancelaCupom, which, operatorName);
}

std::int32_t LinkedDriverMarv3::AbreGaveta()
{
    return driverCall("AbreGaveta", &::AbreGaveta);
}

std::int32_t LinkedDriverMarv3::EstadoImpressora()
{
    return driverCall("EstadoImpressora", &::EstadoImpressora);
}

std::int32_t LinkedDriverMarv3::LeSensor(const char *sensor)
{
    return driverCall("LeSensor", &::LeSensor, sensor);
}

std::int32_t LinkedDriverMarv3::CancelaVenda(const char *reason)
{
    return driverCall("CancelaVenda", &::CancelaVenda, reason);
}

std::int32_t LinkedDriverMarv3::CancelaItem(const char *code, const char *item)
{
    return driverCall("CancelaItem", &::CancelaItem, code, item);
}

std::int32_t LinkedDriverMarv3::AcrescimoSubtotal(const char *kind, const char *text,
                                                  const char *amount)
{
    return driverCall("AcrescimoSubtotal", &::AcrescimoSubtotal, kind, text, amount);
}

std::int32_t LinkedDriverMarv3::DescontoItem(const char *kind, const char *text,
                                             const char *amount)
{
    return driverCall("DescontoItem", &::DescontoItem, kind, text, amount);
}

std::int32_t LinkedDriverMarv3::DescontoSubtotal(const char *kind, const char *text,
                                                 const char *amount)
{
    return driverCall("DescontoSubtotal", &::DescontoSubtotal, kind, text, amount);
}

std::int32_t LinkedDriverMarv3::CargaAliquota(const char *index, const char *rate)
{
    return driverCall("CargaAliquota", &::CargaAliquota, index, rate);
}

std::int32_t LinkedDriverMarv3::FormaPagamento(const char *index, const char *name)
{
    return driverCall("FormaPagamento", &::FormaPagamento, index, name);
}

std::int32_t LinkedDriverMarv3::LeRegistrador(const char *reg, char *destination)
{
    return driverCall("LeRegistrador", &::LeRegistrador, reg, destination);
}

std::int32_t LinkedDriverMarv3::EmiteVinculado(const char *coupon, const char *form)
{
    return driverCall("EmiteVinculado", &::EmiteVinculado, coupon, form);
}

}  // namespace kesta
