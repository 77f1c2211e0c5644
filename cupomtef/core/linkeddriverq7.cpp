#include "linkeddriverq7.h"

#include "dllq7.h"
#include "drivercalls.h"

// Naming all five functions here is what makes the loader bind every one of
// them when the program starts.

std::int32_t LinkedDriverQ7::IniciaDriver(const char *port)
{
    return fiscal::driverCall("DLLQ7_IniciaDriver", &DLLQ7_IniciaDriver, port);
}

std::int32_t LinkedDriverQ7::EncerraDriver(std::int32_t handle)
{
    return fiscal::driverCall("DLLQ7_EncerraDriver", &DLLQ7_EncerraDriver, handle);
}

std::int32_t LinkedDriverQ7::LimpaParams(std::int32_t reserved)
{
    return fiscal::driverCall("DLLQ7_LimpaParams", &DLLQ7_LimpaParams, reserved);
}

std::int32_t LinkedDriverQ7::AdicionaParam(std::int32_t reserved, const char *name,
                                           const char *value, std::int32_t type)
{
    return fiscal::driverCall("DLLQ7_AdicionaParam", &DLLQ7_AdicionaParam, reserved, name, value,
                               type);
}

std::int32_t LinkedDriverQ7::ExecutaComando(std::int32_t reserved, const char *command)
{
    return fiscal::driverCall("DLLQ7_ExecutaComando", &DLLQ7_ExecutaComando, reserved, command);
}
