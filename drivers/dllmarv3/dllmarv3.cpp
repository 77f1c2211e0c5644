// The 22 exported functions, made from the face's list: each runs as a
// vprinter::ExportedCall with the face's member function of the same name.
#include "dllmarv3.h"

#include "exportedcall.h"
#include "marv3global.h"

namespace marv3 {
namespace {

vprinter::FaceInstance<Marv3Face> &instance()
{
    static vprinter::FaceInstance<Marv3Face> one;
    return one;
}

// What each function does on the face. LeRegistrador's handler names the
// text it wrote, which the journal shows as its destination.
namespace handler {
constexpr auto InicializaDLL = &Marv3Face::inicializaDLL;
constexpr auto FinalizaDLL = &Marv3Face::finalizaDLL;
constexpr auto Relatorio_XZ = &Marv3Face::relatorioXZ;
constexpr auto FinalizaRelatorio = &Marv3Face::finalizaRelatorio;
constexpr auto ImprimeCabecalho = &Marv3Face::imprimeCabecalho;
constexpr auto VendaItem = &Marv3Face::vendaItem;
constexpr auto Pagamento = &Marv3Face::pagamento;
constexpr auto FechaCupom = &Marv3Face::fechaCupom;
constexpr auto AvancaLinhas = &Marv3Face::avancaLinhas;
constexpr auto CancelaCupom = &Marv3Face::cancelaCupom;
constexpr auto AbreGaveta = &Marv3Face::abreGaveta;
constexpr auto EstadoImpressora = &Marv3Face::estadoImpressora;
constexpr auto LeSensor = &Marv3Face::leSensor;
constexpr auto CancelaVenda = &Marv3Face::cancelaVenda;
constexpr auto CancelaItem = &Marv3Face::cancelaItem;
constexpr auto AcrescimoSubtotal = &Marv3Face::acrescimoSubtotal;
constexpr auto DescontoItem = &Marv3Face::descontoItem;
constexpr auto DescontoSubtotal = &Marv3Face::descontoSubtotal;
constexpr auto CargaAliquota = &Marv3Face::cargaAliquota;
constexpr auto FormaPagamento = &Marv3Face::formaPagamento;
constexpr auto LeRegistrador = &Marv3Face::leRegistrador;
constexpr auto EmiteVinculado = &Marv3Face::emiteVinculado;
}  // namespace handler

}  // namespace

Marv3Face &face() { return instance().face(); }

void resetForTests() { instance().reset(); }

}  // namespace marv3

#define DLLMARV3_EXPORT(name, params, args)                                              \
    DRIVER_API int32_t DRIVER_CALL name params                                           \
    {                                                                                    \
        return vprinter::ExportedCall{marv3::instance(), #name, marv3::handler::name} args; \
    }

extern "C" {
DLLMARV3_FUNCTIONS(DLLMARV3_EXPORT)
}
