// A stub driver's function: takes its arguments and answers 0. Used as
// F(name, (parameters), (arguments)) over a face's list.
#pragma once

#include <stdint.h>

#include "drivercall.h"

template <class... Args>
static void unused(Args...)
{
}

#define STUB_FUNCTION(name, params, args)      \
    DRIVER_API int32_t DRIVER_CALL name params \
    {                                          \
        unused args;                           \
        return 0;                              \
    }
