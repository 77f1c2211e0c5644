// The five exported functions, made from the face's list: each runs as a
// vprinter::ExportedCall with its handler below.
#include "dllq7.h"

#include "exportedcall.h"
#include "q7global.h"

namespace dllq7 {
namespace {

vprinter::FaceInstance<Q7Face> &instance()
{
    static vprinter::FaceInstance<Q7Face> one;
    return one;
}

// What each function does on the face. The leading integer of the
// parameter commands is reserved and not passed on.
namespace handler {
constexpr auto DLLQ7_IniciaDriver = &Q7Face::connect;
constexpr auto DLLQ7_EncerraDriver = &Q7Face::disconnect;
constexpr auto DLLQ7_LimpaParams = [](Q7Face &face, std::int32_t) { return face.clearParams(); };
constexpr auto DLLQ7_AdicionaParam = [](Q7Face &face, std::int32_t, const char *name,
                                        const char *value, std::int32_t type) {
    return face.addParam(name, value, type);
};
constexpr auto DLLQ7_ExecutaComando = [](Q7Face &face, std::int32_t, const char *command) {
    return face.execute(command);
};
}  // namespace handler

}  // namespace

Q7Face &face() { return instance().face(); }

void resetForTests() { instance().reset(); }

}  // namespace dllq7

#define DLLQ7_EXPORT(name, params, args)                                               \
    DRIVER_API int32_t DRIVER_CALL name params                                         \
    {                                                                                  \
        return vprinter::ExportedCall{dllq7::instance(), #name, dllq7::handler::name} args; \
    }

extern "C" {
DLLQ7_FUNCTIONS(DLLQ7_EXPORT)
}
