#include "linkeddriverq7.h"

#include "boundcall.h"
#include "dllq7.h"

// Each method calls the library's function of the same name, from the face's
// list. Naming every function here is what makes the loader bind all of
// them when the program starts.

#define CUPOMTEF_BOUND(name, params, args)                       \
    std::int32_t LinkedDriverQ7::name params                     \
    {                                                            \
        return fiscal::BoundCall{&m_route, #name, &::name} args; \
    }
DLLQ7_FUNCTIONS(CUPOMTEF_BOUND)
#undef CUPOMTEF_BOUND
