// Imports every function of Dllmarv3 by name, as Kesta does, and makes one
// harmless call once the loader has bound them all.
#include <cstdio>

#include "dllmarv3.h"

int main()
{
    // Volatile, so the addresses are really taken and every import stays.
    const void *const volatile bound[] = {
        reinterpret_cast<const void *>(&InicializaDLL),
        reinterpret_cast<const void *>(&FinalizaDLL),
        reinterpret_cast<const void *>(&Relatorio_XZ),
        reinterpret_cast<const void *>(&FinalizaRelatorio),
        reinterpret_cast<const void *>(&ImprimeCabecalho),
        reinterpret_cast<const void *>(&VendaItem),
        reinterpret_cast<const void *>(&Pagamento),
        reinterpret_cast<const void *>(&FechaCupom),
        reinterpret_cast<const void *>(&AvancaLinhas),
        reinterpret_cast<const void *>(&CancelaCupom),
        reinterpret_cast<const void *>(&AbreGaveta),
        reinterpret_cast<const void *>(&EstadoImpressora),
        reinterpret_cast<const void *>(&LeSensor),
        reinterpret_cast<const void *>(&CancelaVenda),
        reinterpret_cast<const void *>(&CancelaItem),
        reinterpret_cast<const void *>(&AcrescimoSubtotal),
        reinterpret_cast<const void *>(&DescontoItem),
        reinterpret_cast<const void *>(&DescontoSubtotal),
        reinterpret_cast<const void *>(&CargaAliquota),
        reinterpret_cast<const void *>(&FormaPagamento),
        reinterpret_cast<const void *>(&LeRegistrador),
        reinterpret_cast<const void *>(&EmiteVinculado)};
    int count = 0;
    for (const void *function : bound)
        count += function != nullptr;
    std::printf("bound %d functions\n", count);
    std::printf("VendaItem = %d\n", static_cast<int>(VendaItem("1", "x", "0001000", "10", "00",
                                                              "UN", "1")));
    return 0;
}
