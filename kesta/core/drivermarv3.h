// The 22 functions of the direct-call driver as the test actions use them,
// so the actions can run against the real library or a stand-in.
#pragma once

#include <cstdint>

namespace kesta {

class DriverMarv3 {
public:
    virtual ~DriverMarv3() = default;

    virtual std::int32_t InicializaDLL(const char *port) = 0;
    virtual std::int32_t FinalizaDLL() = 0;
    virtual std::int32_t Relatorio_XZ(const char *kind) = 0;
    virtual std::int32_t FinalizaRelatorio(std::int32_t reserved) = 0;
    virtual std::int32_t ImprimeCabecalho() = 0;
    virtual std::int32_t VendaItem(const char *code, const char *description,
                                   const char *quantity, const char *unitPrice,
                                   const char *taxRate, const char *unit,
                                   const char *decimals) = 0;
    virtual std::int32_t Pagamento(const char *form, const char *description,
                                   const char *amount, const char *linked) = 0;
    virtual std::int32_t FechaCupom(const char *operatorName) = 0;
    virtual std::int32_t AvancaLinhas(const char *lines) = 0;
    virtual std::int32_t CancelaCupom(const char *which, const char *operatorName) = 0;
    virtual std::int32_t AbreGaveta() = 0;
    virtual std::int32_t EstadoImpressora() = 0;
    virtual std::int32_t LeSensor(const char *sensor) = 0;
    virtual std::int32_t CancelaVenda(const char *reason) = 0;
    virtual std::int32_t CancelaItem(const char *code, const char *item) = 0;
    virtual std::int32_t AcrescimoSubtotal(const char *kind, const char *text,
                                           const char *amount) = 0;
    virtual std::int32_t DescontoItem(const char *kind, const char *text,
                                      const char *amount) = 0;
    virtual std::int32_t DescontoSubtotal(const char *kind, const char *text,
                                          const char *amount) = 0;
    virtual std::int32_t CargaAliquota(const char *index, const char *rate) = 0;
    virtual std::int32_t FormaPagamento(const char *index, const char *name) = 0;
    // destination holds 26 writable bytes.
    virtual std::int32_t LeRegistrador(const char *reg, char *destination) = 0;
    virtual std::int32_t EmiteVinculado(const char *coupon, const char *form) = 0;
};

}  // namespace kesta
