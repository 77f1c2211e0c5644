/* Dllmarv3: the direct-call face of the fiscal printer driver.
 *
 * Error model: every function returns a 32-bit code from one table.
 * Codes 0 to 29 come from the library itself (0 done, 1 already initialised,
 * 2 not initialised, 3 serial port failure, 8 printer offline, ...); codes
 * from 33 up are the printer's own answers: 33 accepted, any other a refusal
 * (53 no sale begun, 54 no payment, 36 tax rate not loaded, 80 unknown
 * register, 105 linked coupon not found, 124 day closed, ...). A refused call
 * changes nothing. Texts are NUL-terminated, Windows-1252, and only read,
 * except LeRegistrador's destination. */
#ifndef DLLMARV3_H
#define DLLMARV3_H

#include <stdint.h>

#include "drivercall.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Largest text LeRegistrador writes, its NUL included. */
#define DLLMARV3_REGISTER_SIZE 26

DRIVER_API int32_t DRIVER_CALL InicializaDLL(const char *port);
DRIVER_API int32_t DRIVER_CALL FinalizaDLL(void);
DRIVER_API int32_t DRIVER_CALL Relatorio_XZ(const char *kind);
DRIVER_API int32_t DRIVER_CALL FinalizaRelatorio(int32_t reserved);
DRIVER_API int32_t DRIVER_CALL ImprimeCabecalho(void);
DRIVER_API int32_t DRIVER_CALL VendaItem(const char *code, const char *description,
                                         const char *quantity, const char *unitPrice,
                                         const char *taxRate, const char *unit,
                                         const char *decimals);
DRIVER_API int32_t DRIVER_CALL Pagamento(const char *form, const char *description,
                                         const char *amount, const char *linked);
DRIVER_API int32_t DRIVER_CALL FechaCupom(const char *operatorName);
DRIVER_API int32_t DRIVER_CALL AvancaLinhas(const char *lines);
DRIVER_API int32_t DRIVER_CALL CancelaCupom(const char *which, const char *operatorName);
DRIVER_API int32_t DRIVER_CALL AbreGaveta(void);
DRIVER_API int32_t DRIVER_CALL EstadoImpressora(void);
DRIVER_API int32_t DRIVER_CALL LeSensor(const char *sensor);
DRIVER_API int32_t DRIVER_CALL CancelaVenda(const char *reason);
DRIVER_API int32_t DRIVER_CALL CancelaItem(const char *code, const char *item);
DRIVER_API int32_t DRIVER_CALL AcrescimoSubtotal(const char *kind, const char *text,
                                                 const char *amount);
DRIVER_API int32_t DRIVER_CALL DescontoItem(const char *kind, const char *text,
                                            const char *amount);
DRIVER_API int32_t DRIVER_CALL DescontoSubtotal(const char *kind, const char *text,
                                                const char *amount);
DRIVER_API int32_t DRIVER_CALL CargaAliquota(const char *index, const char *rate);
DRIVER_API int32_t DRIVER_CALL FormaPagamento(const char *index, const char *name);
DRIVER_API int32_t DRIVER_CALL LeRegistrador(const char *reg, char *destination);
DRIVER_API int32_t DRIVER_CALL EmiteVinculado(const char *coupon, const char *form);

#ifdef __cplusplus
}
#endif

#endif
