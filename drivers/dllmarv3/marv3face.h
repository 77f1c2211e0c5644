// The direct-call face over the virtual printer, answering the codes named
// in dllmarv3.h.
#pragma once

#include <cstdint>
#include <string>

#include "printer.h"
#include "runtime.h"

namespace marv3 {

class Marv3Face {
public:
    explicit Marv3Face(vprinter::Runtime &runtime);

    std::int32_t inicializaDLL(const char *port);
    std::int32_t finalizaDLL();
    std::int32_t relatorioXZ(const char *kind);
    std::int32_t finalizaRelatorio(std::int32_t reserved);
    std::int32_t imprimeCabecalho();
    std::int32_t vendaItem(const char *code, const char *description, const char *quantity,
                           const char *unitPrice, const char *taxRate, const char *unit,
                           const char *decimals);
    std::int32_t pagamento(const char *form, const char *description, const char *amount,
                           const char *linked);
    std::int32_t fechaCupom(const char *operatorName);
    std::int32_t avancaLinhas(const char *lines);
    std::int32_t cancelaCupom(const char *which, const char *operatorName);
    std::int32_t abreGaveta();
    std::int32_t estadoImpressora();
    std::int32_t leSensor(const char *sensor);
    std::int32_t cancelaVenda(const char *reason);
    std::int32_t cancelaItem(const char *code, const char *item);
    std::int32_t acrescimoSubtotal(const char *kind, const char *text, const char *amount);
    std::int32_t descontoItem(const char *kind, const char *text, const char *amount);
    std::int32_t descontoSubtotal(const char *kind, const char *text, const char *amount);
    std::int32_t cargaAliquota(const char *index, const char *rate);
    std::int32_t formaPagamento(const char *index, const char *name);
    // `written` receives what was written into `destination`, for the journal.
    std::int32_t leRegistrador(const char *reg, char *destination, std::string &written);
    std::int32_t emiteVinculado(const char *coupon, const char *form);

    vprinter::VirtualPrinter &printer() { return m_printer; }

private:
    // A printer command: needs the library initialised and the printer
    // online, and runs under the fiscal memory's rules.
    template <class Body>
    std::int32_t command(Body &&body);

    vprinter::Runtime &m_runtime;
    vprinter::VirtualPrinter m_printer;
    bool m_initialised = false;
};

std::int32_t toMarv3Code(vprinter::Result result);

}  // namespace marv3
