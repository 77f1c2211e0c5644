/* Every function of the DllQ7 face, written once.
 *
 * DLLQ7_FUNCTIONS(F) expands F(name, (parameters), (arguments)) for each
 * function, in the face's order. Every function returns int32_t and uses
 * DRIVER_CALL. Parameter types say how a value travels:
 *   int32_t       a number
 *   const char *  a NUL-terminated Windows-1252 text the driver only reads
 *                 (null allowed)
 *   char *        a buffer the driver writes
 * Declarations, exports, forwarders, bindings and test drivers are all made
 * from this list; see dllq7.h for what each function does. */
#ifndef DLLQ7_FUNCTIONS_H
#define DLLQ7_FUNCTIONS_H

#define DLLQ7_FUNCTIONS(F)                                                              \
    F(DLLQ7_IniciaDriver, (const char *port), (port))                                  \
    F(DLLQ7_EncerraDriver, (int32_t handle), (handle))                                 \
    F(DLLQ7_LimpaParams, (int32_t reserved), (reserved))                               \
    F(DLLQ7_AdicionaParam, (int32_t reserved, const char *name, const char *value,     \
                            int32_t type),                                             \
      (reserved, name, value, type))                                                   \
    F(DLLQ7_ExecutaComando, (int32_t reserved, const char *command), (reserved, command))

#endif
