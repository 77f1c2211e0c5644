// A Dllmarv3 stand-in for the binding tests: build it with OMIT_<function>
// to leave that function out, or with MARKER to announce that it was loaded.
#include <cstdio>

#include "dllmarv3.h"

#ifdef MARKER
__attribute__((constructor)) static void announce()
{
    std::fputs("marker libDllmarv3.so loaded\n", stderr);
}
#endif

#ifndef OMIT_InicializaDLL
DRIVER_API int32_t DRIVER_CALL InicializaDLL(const char *) { return 0; }
#endif
#ifndef OMIT_FinalizaDLL
DRIVER_API int32_t DRIVER_CALL FinalizaDLL() { return 0; }
#endif
#ifndef OMIT_Relatorio_XZ
DRIVER_API int32_t DRIVER_CALL Relatorio_XZ(const char *) { return 0; }
#endif
#ifndef OMIT_FinalizaRelatorio
DRIVER_API int32_t DRIVER_CALL FinalizaRelatorio(int32_t) { return 0; }
#endif
#ifndef OMIT_ImprimeCabecalho
DRIVER_API int32_t DRIVER_CALL ImprimeCabecalho() { return 0; }
#endif
#ifndef OMIT_VendaItem
DRIVER_API int32_t DRIVER_CALL VendaItem(const char *, const char *, const char *, const char *, const char *, const char *, const char *) { return 0; }
#endif
#ifndef OMIT_Pagamento
DRIVER_API int32_t DRIVER_CALL Pagamento(const char *, const char *, const char *, const char *) { return 0; }
#endif
#ifndef OMIT_FechaCupom
DRIVER_API int32_t DRIVER_CALL FechaCupom(const char *) { return 0; }
#endif
#ifndef OMIT_AvancaLinhas
DRIVER_API int32_t DRIVER_CALL AvancaLinhas(const char *) { return 0; }
#endif
#ifndef OMIT_CancelaCupom
DRIVER_API int32_t DRIVER_CALL CancelaCupom(const char *, const char *) { return 0; }
#endif
#ifndef OMIT_AbreGaveta
DRIVER_API int32_t DRIVER_CALL AbreGaveta() { return 0; }
#endif
#ifndef OMIT_EstadoImpressora
DRIVER_API int32_t DRIVER_CALL EstadoImpressora() { return 0; }
#endif
#ifndef OMIT_LeSensor
DRIVER_API int32_t DRIVER_CALL LeSensor(const char *) { return 0; }
#endif
#ifndef OMIT_CancelaVenda
DRIVER_API int32_t DRIVER_CALL CancelaVenda(const char *) { return 0; }
#endif
#ifndef OMIT_CancelaItem
DRIVER_API int32_t DRIVER_CALL CancelaItem(const char *, const char *) { return 0; }
#endif
#ifndef OMIT_AcrescimoSubtotal
DRIVER_API int32_t DRIVER_CALL AcrescimoSubtotal(const char *, const char *, const char *) { return 0; }
#endif
#ifndef OMIT_DescontoItem
DRIVER_API int32_t DRIVER_CALL DescontoItem(const char *, const char *, const char *) { return 0; }
#endif
#ifndef OMIT_DescontoSubtotal
DRIVER_API int32_t DRIVER_CALL DescontoSubtotal(const char *, const char *, const char *) { return 0; }
#endif
#ifndef OMIT_CargaAliquota
DRIVER_API int32_t DRIVER_CALL CargaAliquota(const char *, const char *) { return 0; }
#endif
#ifndef OMIT_FormaPagamento
DRIVER_API int32_t DRIVER_CALL FormaPagamento(const char *, const char *) { return 0; }
#endif
#ifndef OMIT_LeRegistrador
DRIVER_API int32_t DRIVER_CALL LeRegistrador(const char *, char *) { return 0; }
#endif
#ifndef OMIT_EmiteVinculado
DRIVER_API int32_t DRIVER_CALL EmiteVinculado(const char *, const char *) { return 0; }
#endif
