// The driver the program is bound to at load. Each call runs guarded, on the
// driver thread, so a fault inside the library comes back as fiscal::DriverFault.
#pragma once

#include "driverq7.h"

class LinkedDriverQ7 final : public DriverQ7 {
public:
    std::int32_t IniciaDriver(const char *port) override;
    std::int32_t EncerraDriver(std::int32_t handle) override;
    std::int32_t LimpaParams(std::int32_t reserved) override;
    std::int32_t AdicionaParam(std::int32_t reserved, const char *name, const char *value,
                               std::int32_t type) override;
    std::int32_t ExecutaComando(std::int32_t reserved, const char *command) override;
};
