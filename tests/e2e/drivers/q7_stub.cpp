// A DllQ7 stand-in for the binding tests: build it with OMIT_<function> to
// leave that function out, or with MARKER to announce that it was loaded.
#include <cstdio>

#include "dllq7.h"

#ifdef MARKER
__attribute__((constructor)) static void announce()
{
    std::fputs("marker libDllQ7.so loaded\n", stderr);
}
#endif

#ifndef OMIT_DLLQ7_IniciaDriver
DRIVER_API int32_t DRIVER_CALL DLLQ7_IniciaDriver(const char *) { return 0; }
#endif
#ifndef OMIT_DLLQ7_EncerraDriver
DRIVER_API int32_t DRIVER_CALL DLLQ7_EncerraDriver(int32_t) { return 0; }
#endif
#ifndef OMIT_DLLQ7_LimpaParams
DRIVER_API int32_t DRIVER_CALL DLLQ7_LimpaParams(int32_t) { return 0; }
#endif
#ifndef OMIT_DLLQ7_AdicionaParam
DRIVER_API int32_t DRIVER_CALL DLLQ7_AdicionaParam(int32_t, const char *, const char *, int32_t) { return 0; }
#endif
#ifndef OMIT_DLLQ7_ExecutaComando
DRIVER_API int32_t DRIVER_CALL DLLQ7_ExecutaComando(int32_t, const char *) { return 0; }
#endif
