// The functions of the parameter-command driver as the walkthrough sees
// them. One method per function of the face's list, with its exported name
// and parameters. The program binds the real library behind this face;
// tests put a recording fake in its place.
#pragma once

#include <cstdint>

#include "dllq7_functions.h"

class DriverQ7 {
public:
    virtual ~DriverQ7() = default;

#define CUPOMTEF_DRIVER_METHOD(name, params, args) virtual std::int32_t name params = 0;
    DLLQ7_FUNCTIONS(CUPOMTEF_DRIVER_METHOD)
#undef CUPOMTEF_DRIVER_METHOD
};

// Declares, inside an implementation, the override of every method.
#define CUPOMTEF_DRIVER_OVERRIDE(name, params, args) std::int32_t name params override;
