/* Every function of the Dllmarv3 face, written once.
 *
 * DLLMARV3_FUNCTIONS(F) expands F(name, (parameters), (arguments)) for each
 * function, in the face's order; a function without parameters has (void)
 * and (). Every function returns int32_t and uses DRIVER_CALL. Parameter
 * types say how a value travels:
 *   int32_t       a number
 *   const char *  a NUL-terminated Windows-1252 text the driver only reads
 *                 (null allowed)
 *   char *        a buffer the driver writes (LeRegistrador's destination,
 *                 DLLMARV3_REGISTER_SIZE bytes)
 * Declarations, exports, forwarders, bindings and test drivers are all made
 * from this list; see dllmarv3.h for what each function does. */
#ifndef DLLMARV3_FUNCTIONS_H
#define DLLMARV3_FUNCTIONS_H

#define DLLMARV3_FUNCTIONS(F)                                                           \
    F(InicializaDLL, (const char *port), (port))                                        \
    F(FinalizaDLL, (void), ())                                                          \
    F(Relatorio_XZ, (const char *kind), (kind))                                         \
    F(FinalizaRelatorio, (int32_t reserved), (reserved))                                \
    F(ImprimeCabecalho, (void), ())                                                     \
    F(VendaItem, (const char *code, const char *description, const char *quantity,      \
                  const char *unitPrice, const char *taxRate, const char *unit,         \
                  const char *decimals),                                                \
      (code, description, quantity, unitPrice, taxRate, unit, decimals))                \
    F(Pagamento, (const char *form, const char *description, const char *amount,        \
                  const char *linked),                                                  \
      (form, description, amount, linked))                                              \
    F(FechaCupom, (const char *operatorName), (operatorName))                           \
    F(AvancaLinhas, (const char *lines), (lines))                                       \
    F(CancelaCupom, (const char *which, const char *operatorName), (which, operatorName)) \
    F(AbreGaveta, (void), ())                                                           \
    F(EstadoImpressora, (void), ())                                                     \
    F(LeSensor, (const char *sensor), (sensor))                                         \
    F(CancelaVenda, (const char *reason), (reason))                                     \
    F(CancelaItem, (const char *code, const char *item), (code, item))                  \
    F(AcrescimoSubtotal, (const char *kind, const char *text, const char *amount),      \
      (kind, text, amount))                                                             \
    F(DescontoItem, (const char *kind, const char *text, const char *amount),           \
      (kind, text, amount))                                                             \
    F(DescontoSubtotal, (const char *kind, const char *text, const char *amount),       \
      (kind, text, amount))                                                             \
    F(CargaAliquota, (const char *index, const char *rate), (index, rate))              \
    F(FormaPagamento, (const char *index, const char *name), (index, name))             \
    F(LeRegistrador, (const char *reg, char *destination), (reg, destination))          \
    F(EmiteVinculado, (const char *coupon, const char *form), (coupon, form))

#endif
