// The driver the program is bound to at load. Each call runs guarded, through
// the route it was given (the driver thread), so a fault inside the library
// comes back as fiscal::DriverFault.
#pragma once

#include "drivercalls.h"
#include "driverq7.h"

class LinkedDriverQ7 final : public DriverQ7 {
public:
    explicit LinkedDriverQ7(fiscal::CallRoute &route) : m_route(route) {}

    DLLQ7_FUNCTIONS(CUPOMTEF_DRIVER_OVERRIDE)

private:
    fiscal::CallRoute &m_route;
};
