// The program's DriverMarv3: the library bound at load. Each call runs
// guarded, so a fault inside the library surfaces as fiscal::DriverFault.
#pragma once

#include "drivermarv3.h"

namespace kesta {

class LinkedDriverMarv3 final : public DriverMarv3 {
public:
    std::int32_t InicializaDLL(const char *port) override;
    std::int32_t FinalizaDLL() override;
    std::int32_t Relatorio_XZ(const char *kind) override;
    std::int32_t FinalizaRelatorio(std::int32_t reserved) override;
    std::int32_t ImprimeCabecalho() override;
    std::int32_t VendaItem(const char *code, const char *description, const char *quantity,
                           const char *unitPrice, const char *taxRate, const char *unit,
                           const char *decimals) override;
    std::int32_t Pagamento(const char *form, const char *description, const char *amount,
                           const char *linked) override;
    std::int32_t FechaCupom(const char *operatorName) override;
    std::int32_t AvancaLinhas(const char *lines) override;
    std::int32_t CancelaCupom(const char *which, const char *operatorName) override;
    std::int32_t AbreGaveta() override;
    std::int32_t EstadoImpressora() override;
    std::int32_t LeSensor(const char *sensor) override;
    std::int32_t CancelaVenda(const char *reason) override;
    std::int32_t CancelaItem(const char *code, const char *item) override;
    std::int32_t AcrescimoSubtotal(const char *kind, const char *text,
                                   const char *amount) override;
    std::int32_t DescontoItem(const char *kind, const char *text, const char *amount) override;
    std::int32_t DescontoSubtotal(const char *kind, const char *text,
                                  const char *amount) override;
    std::int32_t CargaAliquota(const char *index, const char *rate) override;
    std::int32_t FormaPagamento(const char *index, const char *name) override;
    std::int32_t LeRegistrador(const char *reg, char *destination) override;
    std::int32_t EmiteVinculado(const char *coupon, const char *form) override;
};

}  // namespace kesta
