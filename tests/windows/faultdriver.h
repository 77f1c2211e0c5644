// The functions of the test driver that faults on purpose.
#pragma once

#include <stdint.h>

#include "drivercall.h"

extern "C" {

DRIVER_API void *DRIVER_CALL forbiddenPage(void);
DRIVER_API int32_t DRIVER_CALL readsForbidden(int32_t value);
DRIVER_API int32_t DRIVER_CALL writesForbidden(int32_t value);
DRIVER_API int32_t DRIVER_CALL runsIllegalInstruction(int32_t value);
DRIVER_API int32_t DRIVER_CALL dividesByZero(int32_t value);
DRIVER_API int32_t DRIVER_CALL overflowsStack(int32_t depth);
DRIVER_API int32_t DRIVER_CALL answers(int32_t value);

}
