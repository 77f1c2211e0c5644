// One function of the driver the program is bound to, as a program calls it:
// by its exported name, on the driver's thread and guarded, so a fault inside
// the library comes back as fiscal::DriverFault. Every bound call of both
// programs goes through here.
#pragma once

#include <cstdint>

#include "drivercalls.h"

namespace fiscal {

template <class Function>
struct BoundCall {
    const char *name;
    Function *function;

    template <class... Args>
    std::int32_t operator()(Args... args) const
    {
        return driverCall(name, function, args...);
    }
};

template <class Function>
BoundCall(const char *, Function *) -> BoundCall<Function>;

}  // namespace fiscal
