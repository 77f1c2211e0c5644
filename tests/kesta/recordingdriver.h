// A stand-in DriverMarv3 for the tests: records every call with its
// arguments, answers scripted codes and can fault at a chosen call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drivermarv3.h"

namespace kesta::test {

struct Call {
    std::string function;
    std::vector<std::string> args;
    bool operator==(const Call &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Call &call);

class RecordingDriver : public DriverMarv3 {
public:
    std::vector<Call> calls;
    // The codes each function answers, in turn; 0 once its list runs out.
    std::map<std::string, std::deque<std::int32_t>> codes;
    // The call (1 for the first) that throws fiscal::DriverFault instead of
    // answering; it is still recorded.
    std::optional<std::size_t> faultAtCall;
    // The bytes LeRegistrador writes from the start of its destination;
    // nothing at all when unset.
    std::optional<std::string> registerBytes;
    // The addresses LeRegistrador wrote to and EmiteVinculado read from.
    std::vector<const char *> destinations;
    std::vector<const char *> coupons;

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
    // Recorded as the register and the 26 bytes the destination held on entry.
    std::int32_t LeRegistrador(const char *reg, char *destination) override;
    std::int32_t EmiteVinculado(const char *coupon, const char *form) override;

private:
    std::int32_t answer(const char *function, std::vector<std::string> args);
};

}  // namespace kesta::test
