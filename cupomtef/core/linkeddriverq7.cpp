#include "linkeddriverq7.h"

#include "boundcall.h"
#include "dllq7.h"

namespace {

// The bound table, from the face's list: each function with its exported
// name. Naming every function here is what makes the loader bind all of
// them when the program starts.
namespace bound {
#define CUPOMTEF_BOUND(name, params, args) const fiscal::BoundCall name{#name, &::name};
DLLQ7_FUNCTIONS(CUPOMTEF_BOUND)
#undef CUPOMTEF_BOUND
}  // namespace bound

}  // namespace

std::int32_t LinkedDriverQ7::IniciaDriver(const char *port)
{
    return bound::DLLQ7_IniciaDriver(port);
}

std::int32_t LinkedDriverQ7::EncerraDriver(std::int32_t handle)
{
    return bound::DLLQ7_EncerraDriver(handle);
}

std::int32_t LinkedDriverQ7::LimpaParams(std::int32_t reserved)
{
    return bound::DLLQ7_LimpaParams(reserved);
}

std::int32_t LinkedDriverQ7::AdicionaParam(std::int32_t reserved, const char *name,
                                           const char *value, std::int32_t type)
{
    return bound::DLLQ7_AdicionaParam(reserved, name, value, type);
}

std::int32_t LinkedDriverQ7::ExecutaComando(std::int32_t reserved, const char *command)
{
    return bound::DLLQ7_ExecutaComando(reserved, command);
}
