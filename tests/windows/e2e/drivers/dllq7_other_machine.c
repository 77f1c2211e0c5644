/* DllQ7's face built for the other Windows machine (32-bit x86 beside an
   x86-64 build, x86-64 beside an i686 one): a driver the programs cannot load. */
#include <stdint.h>

#define DRIVER_BUILD
#include "drivercall.h"
#include "dllq7_functions.h"

#define ANSWER(name, parameters, arguments) \
    DRIVER_API int32_t DRIVER_CALL name parameters { return 0; }
DLLQ7_FUNCTIONS(ANSWER)
