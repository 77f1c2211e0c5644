// A Dllmarv3 stand-in for the binding tests, answering 0 to every function of the
// face's list. Build it with <function>=omitted_<function> defined to leave
// that function out under its own name, or with MARKER to announce that it
// was loaded.
#include <cstdio>

#include "dllmarv3.h"

#ifdef MARKER
__attribute__((constructor)) static void announce()
{
    std::fputs("marker libDllmarv3.so loaded\n", stderr);
}
#endif

template <class... Args>
static void unused(Args...)
{
}

#define STUB(name, params, args)               \
    DRIVER_API int32_t DRIVER_CALL name params \
    {                                          \
        unused args;                           \
        return 0;                              \
    }
extern "C" {
DLLMARV3_FUNCTIONS(STUB)
}
