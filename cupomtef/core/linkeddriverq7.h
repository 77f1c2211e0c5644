// The driver the program is bound to at load. Each call runs guarded, on the
// driver thread, so a fault inside the library comes back as fiscal::DriverFault.
#pragma once

#include "driverq7.h"

class LinkedDriverQ7 final : public DriverQ7 {
public:
    DLLQ7_FUNCTIONS(CUPOMTEF_DRIVER_OVERRIDE)
};
