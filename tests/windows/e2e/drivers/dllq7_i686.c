/* DllQ7's face built for 32-bit x86: a driver a 64-bit program cannot load. */
#include <stdint.h>

#define DRIVER_BUILD
#include "drivercall.h"
#include "dllq7_functions.h"

#define ANSWER(name, parameters, arguments) \
    DRIVER_API int32_t DRIVER_CALL name parameters { return 0; }
DLLQ7_FUNCTIONS(ANSWER)
