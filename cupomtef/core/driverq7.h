// The five functions of the parameter-command driver as the walkthrough
// sees them. The program binds the real library behind this face; tests put
// a recording fake in its place.
#pragma once

#include <cstdint>

class DriverQ7 {
public:
    virtual ~DriverQ7() = default;

    virtual std::int32_t IniciaDriver(const char *port) = 0;
    virtual std::int32_t EncerraDriver(std::int32_t handle) = 0;
    virtual std::int32_t LimpaParams(std::int32_t reserved) = 0;
    virtual std::int32_t AdicionaParam(std::int32_t reserved, const char *name, const char *value,
                                       std::int32_t type) = 0;
    virtual std::int32_t ExecutaComando(std::int32_t reserved, const char *command) = 0;
};
