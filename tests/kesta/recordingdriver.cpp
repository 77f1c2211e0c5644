#include "recordingdriver.h"

#include <cstring>

#include "faultguard.h"

namespace kesta::test {

std::ostream &operator<<(std::ostream &out, const Call &call)
{
    out << call.function << '(';
    const char *separator = "";
    for (const std::string &arg : call.args) {
        out << separator << '"';
        for (const char c : arg) {
            if (c == '\0')
                out << "\\0";
            else
                out << c;
        }
        out << '"';
        separator = ", ";
    }
    return out << ')';
}

std::int32_t RecordingDriver::answer(const char *function, std::vector<std::string> args)
{
    calls.push_back({function, std::move(args)});
    if (faultAtCall && *faultAtCall == calls.size())
        throw fiscal::DriverFault(std::string("fault in ") + function);
    std::deque<std::int32_t> &queue = codes[function];
    if (queue.empty())
        return 0;
    const std::int32_t code = queue.front();
    queue.pop_front();
    return code;
}

std::int32_t RecordingDriver::InicializaDLL(const char *port)
{
    return answer("InicializaDLL", {port});
}

std::int32_t RecordingDriver::FinalizaDLL()
{
    return answer("FinalizaDLL", {});
}

std::int32_t RecordingDriver::Relatorio_XZ(const char *kind)
{
    return answer("Relatorio_XZ", {kind});
}

std::int32_t RecordingDriver::FinalizaRelatorio(std::int32_t reserved)
{
    return answer("FinalizaRelatorio", {std::to_string(reserved)});
}

std::int32_t RecordingDriver::ImprimeCabecalho()
{
    return answer("ImprimeCabecalho", {});
}

std::int32_t RecordingDriver::VendaItem(const char *code, const char *description,
                                        const char *quantity, const char *unitPrice,
                                        const char *taxRate, const char *unit,
                                        const char *decimals)
{
    return answer("VendaItem", {code, description, quantity, unitPrice, taxRate, unit, decimals});
}

std::int32_t RecordingDriver::Pagamento(const char *form, const char *description,
                                        const char *amount, const char *linked)
{
    return answer("Pagamento", {form, description, amount, linked});
}

std::int32_t RecordingDriver::FechaCupom(const char *operatorName)
{
    return answer("FechaCupom", {operatorName});
}

std::int32_t RecordingDriver::AvancaLinhas(const char *lines)
{
    return answer("AvancaLinhas", {lines});
}

std::int32_t RecordingDriver::CancelaCupom(const char *which, const char *operatorName)
{
    return answer("CancelaCupom", {which, operatorName});
}

std::int32_t RecordingDriver::AbreGaveta()
{
    return answer("AbreGaveta", {});
}

std::int32_t RecordingDriver::EstadoImpressora()
{
    return answer("EstadoImpressora", {});
}

std::int32_t RecordingDriver::LeSensor(const char *sensor)
{
    return answer("LeSensor", {sensor});
}

std::int32_t RecordingDriver::CancelaVenda(const char *reason)
{
    return answer("CancelaVenda", {reason});
}

std::int32_t RecordingDriver::CancelaItem(const char *code, const char *item)
{
    return answer("CancelaItem", {code, item});
}

std::int32_t RecordingDriver::AcrescimoSubtotal(const char *kind, const char *text,
                                                const char *amount)
{
    return answer("AcrescimoSubtotal", {kind, text, amount});
}

std::int32_t RecordingDriver::DescontoItem(const char *kind, const char *text, const char *amount)
{
    return answer("DescontoItem", {kind, text, amount});
}

std::int32_t RecordingDriver::DescontoSubtotal(const char *kind, const char *text,
                                               const char *amount)
{
    return answer("DescontoSubtotal", {kind, text, amount});
}

std::int32_t RecordingDriver::CargaAliquota(const char *index, const char *rate)
{
    return answer("CargaAliquota", {index, rate});
}

std::int32_t RecordingDriver::FormaPagamento(const char *index, const char *name)
{
    return answer("FormaPagamento", {index, name});
}

std::int32_t RecordingDriver::LeRegistrador(const char *reg, char *destination)
{
    destinations.push_back(destination);
    const std::int32_t code =
        answer("LeRegistrador", {reg, std::string(destination, 26)});
    if (registerBytes)
        std::memcpy(destination, registerBytes->data(), registerBytes->size());
    return code;
}

std::int32_t RecordingDriver::EmiteVinculado(const char *coupon, const char *form)
{
    coupons.push_back(coupon);
    return answer("EmiteVinculado", {coupon, form});
}

}  // namespace kesta::test
