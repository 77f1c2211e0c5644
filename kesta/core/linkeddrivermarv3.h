// The program's DriverMarv3: the library bound at load. Each call runs
// guarded, so a fault inside the library surfaces as fiscal::DriverFault.
#pragma once

#include "drivermarv3.h"

namespace kesta {

class LinkedDriverMarv3 final : public DriverMarv3 {
public:
    DLLMARV3_FUNCTIONS(KESTA_DRIVER_OVERRIDE)
};

}  // namespace kesta
