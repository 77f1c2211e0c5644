#include "linkeddrivermarv3.h"

#include "boundcall.h"
#include "dllmarv3.h"

// Each method calls the library's function of the same name, from the face's
// list. Naming every function here is what makes the loader bind all 22 at
// start.

#define KESTA_BOUND(name, params, args)                          \
    std::int32_t kesta::LinkedDriverMarv3::name params           \
    {                                                            \
        return fiscal::BoundCall{&m_route, #name, &::name} args; \
    }
DLLMARV3_FUNCTIONS(KESTA_BOUND)
#undef KESTA_BOUND
