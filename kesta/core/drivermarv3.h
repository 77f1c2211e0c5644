// The 22 functions of the direct-call driver as the test actions use them,
// so the actions can run against the real library or a stand-in. One
// method per function of the face's list, with the same name and
// parameters; LeRegistrador's destination holds 26 writable bytes.
#pragma once

#include <cstdint>

#include "dllmarv3_functions.h"

namespace kesta {

class DriverMarv3 {
public:
    virtual ~DriverMarv3() = default;

#define KESTA_DRIVER_METHOD(name, params, args) virtual std::int32_t name params = 0;
    DLLMARV3_FUNCTIONS(KESTA_DRIVER_METHOD)
#undef KESTA_DRIVER_METHOD
};

// Declares, inside an implementation, the override of every method.
#define KESTA_DRIVER_OVERRIDE(name, params, args) std::int32_t name params override;

}  // namespace kesta
