// One function of the driver the program is bound to, as a program calls it:
// by its exported name, through the route the binding was given and guarded,
// so a fault inside the library comes back as fiscal::DriverFault. Every
// bound call of both programs goes through here.
#pragma once

#include <cstdint>

#include "drivercalls.h"

namespace fiscal {

template <class Function>
struct BoundCall {
    CallRoute *route;  // nullptr: on the calling thread
    const char *name;
    Function *function;

    template <class... Args>
    std::int32_t operator()(Args... args) const
    {
        return driverCall(route, name, function, args...);
    }
};

template <class Function>
BoundCall(CallRoute *, const char *, Function *) -> BoundCall<Function>;

}  // namespace fiscal
