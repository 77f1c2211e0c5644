// One function of the driver the program is bound to, as a program calls it:
// by its exported name and guarded, so a fault inside the library comes back
// as fiscal::DriverFault. Every bound call of both programs goes through here.
#pragma once

#include <cstdint>

#include "faultguard.h"

namespace fiscal {

template <class Function>
struct BoundCall {
    const char *name;
    Function *function;

    template <class... Args>
    std::int32_t operator()(Args... args) const
    {
        return guardedCall(name, function, args...);
    }
};

template <class Function>
BoundCall(const char *, Function *) -> BoundCall<Function>;

}  // namespace fiscal
