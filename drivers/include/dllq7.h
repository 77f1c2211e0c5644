/* DllQ7: the parameter-command face of the fiscal printer driver.
 *
 * Error model: every function returns a 32-bit integer. DLLQ7_IniciaDriver
 * returns a connection handle (zero or more) or a negative DLLQ7_E_* code;
 * every other function returns DLLQ7_OK or a negative DLLQ7_E_* code. A call
 * that fails changes nothing: no parameter is half added, no command half
 * carried out. Texts are NUL-terminated, Windows-1252, and only read.
 *
 * A command is a list of named parameters (DLLQ7_LimpaParams, then
 * DLLQ7_AdicionaParam for each) followed by DLLQ7_ExecutaComando. The leading
 * integer of those three is reserved and always 0. */
#ifndef DLLQ7_H
#define DLLQ7_H

#include <stdint.h>

#include "drivercall.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    DLLQ7_OK = 0,
    DLLQ7_E_PORT = -1,            /* null, empty or unknown port name */
    DLLQ7_E_OFFLINE = -2,         /* the printer does not answer on the port */
    DLLQ7_E_HANDLE = -3,          /* no open connection with that handle */
    DLLQ7_E_NOT_CONNECTED = -4,   /* a command with no open connection */
    DLLQ7_E_UNKNOWN_COMMAND = -5, /* null or unknown command name */
    DLLQ7_E_SEQUENCE = -6,        /* command out of sequence for the printer's state */
    DLLQ7_E_MISSING_PARAM = -7,   /* a required parameter is absent or null */
    DLLQ7_E_MALFORMED_PARAM = -8, /* null or empty name, or a wrong type code */
    DLLQ7_E_BAD_VALUE = -9        /* a value that does not parse or is out of range */
};

DRIVER_API int32_t DRIVER_CALL DLLQ7_IniciaDriver(const char *port);
DRIVER_API int32_t DRIVER_CALL DLLQ7_EncerraDriver(int32_t handle);
DRIVER_API int32_t DRIVER_CALL DLLQ7_LimpaParams(int32_t reserved);
DRIVER_API int32_t DRIVER_CALL DLLQ7_AdicionaParam(int32_t reserved, const char *name,
                                                   const char *value, int32_t type);
DRIVER_API int32_t DRIVER_CALL DLLQ7_ExecutaComando(int32_t reserved, const char *command);

#ifdef __cplusplus
}
#endif

#endif
