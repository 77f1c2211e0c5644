// The program's DriverMarv3: the library bound at load. Each call runs
// guarded, through the route it was given (the driver thread), so a fault
// inside the library surfaces as fiscal::DriverFault.
#pragma once

#include "drivercalls.h"
#include "drivermarv3.h"

namespace kesta {

class LinkedDriverMarv3 final : public DriverMarv3 {
public:
    explicit LinkedDriverMarv3(fiscal::CallRoute &route) : m_route(route) {}

    DLLMARV3_FUNCTIONS(KESTA_DRIVER_OVERRIDE)

private:
    fiscal::CallRoute &m_route;
};

}  // namespace kesta
