// The five exported functions. Each checks for an armed fault first, before
// any object with a destructor exists here (the host's guard leaves with
// siglongjmp), then runs the call through the journal and the script.
#include "dllq7.h"

#include "fault.h"
#include "q7global.h"
#include "runtime.h"

namespace dllq7 {
namespace {

vprinter::FaceInstance<Q7Face> &instance()
{
    static vprinter::FaceInstance<Q7Face> one;
    return one;
}

vprinter::Runtime &runtime() { return instance().runtime(); }

}  // namespace

Q7Face &face() { return instance().face(); }

void resetForTests() { instance().reset(); }

}  // namespace dllq7

using vprinter::number;
using vprinter::text;

extern "C" {

DRIVER_API int32_t DRIVER_CALL DLLQ7_IniciaDriver(const char *port)
{
    if (const auto fault = dllq7::runtime().faultArmed("DLLQ7_IniciaDriver", {text(port)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(dllq7::runtime(), "DLLQ7_IniciaDriver", {text(port)},
                             [&] { return dllq7::face().connect(port); });
}

DRIVER_API int32_t DRIVER_CALL DLLQ7_EncerraDriver(int32_t handle)
{
    if (const auto fault = dllq7::runtime().faultArmed("DLLQ7_EncerraDriver", {number(handle)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(dllq7::runtime(), "DLLQ7_EncerraDriver", {number(handle)},
                             [&] { return dllq7::face().disconnect(handle); });
}

DRIVER_API int32_t DRIVER_CALL DLLQ7_LimpaParams(int32_t reserved)
{
    if (const auto fault = dllq7::runtime().faultArmed("DLLQ7_LimpaParams", {number(reserved)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(dllq7::runtime(), "DLLQ7_LimpaParams", {number(reserved)},
                             [&] { return dllq7::face().clearParams(); });
}

DRIVER_API int32_t DRIVER_CALL DLLQ7_AdicionaParam(int32_t reserved, const char *name,
                                                   const char *value, int32_t type)
{
    if (const auto fault = dllq7::runtime().faultArmed(
            "DLLQ7_AdicionaParam", {number(reserved), text(name), text(value), number(type)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(dllq7::runtime(), "DLLQ7_AdicionaParam",
                             {number(reserved), text(name), text(value), number(type)},
                             [&] { return dllq7::face().addParam(name, value, type); });
}

DRIVER_API int32_t DRIVER_CALL DLLQ7_ExecutaComando(int32_t reserved, const char *command)
{
    if (const auto fault = dllq7::runtime().faultArmed("DLLQ7_ExecutaComando", {number(reserved), text(command)}))
        vprinter::raiseFault(*fault);
    return vprinter::runCall(dllq7::runtime(), "DLLQ7_ExecutaComando",
                             {number(reserved), text(command)},
                             [&] { return dllq7::face().execute(command); });
}

}  // extern "C"
