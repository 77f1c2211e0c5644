// A driver that faults on purpose, one way per function, for the Windows
// fault guard's tests. Being a DLL of its own, the module a fault is
// reported in can be checked.
#include <windows.h>

#include <cstdint>

#include "faultdriver.h"

namespace {

volatile char *noAccessPage()
{
    static void *const page = VirtualAlloc(nullptr, 1, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
    return static_cast<volatile char *>(page);
}

}  // namespace

extern "C" {

DRIVER_API void *DRIVER_CALL forbiddenPage(void)
{
    return const_cast<char *>(noAccessPage());
}

DRIVER_API int32_t DRIVER_CALL readsForbidden(int32_t value)
{
    return noAccessPage()[0] + value;
}

DRIVER_API int32_t DRIVER_CALL writesForbidden(int32_t value)
{
    noAccessPage()[8] = static_cast<char>(value);
    return value;
}

DRIVER_API int32_t DRIVER_CALL runsIllegalInstruction(int32_t)
{
    __builtin_trap();
}

DRIVER_API int32_t DRIVER_CALL dividesByZero(int32_t value)
{
    volatile int32_t zero = 0;
    return value / zero;
}

DRIVER_API int32_t DRIVER_CALL overflowsStack(int32_t depth)
{
    volatile char block[4096];
    block[0] = static_cast<char>(depth);
    if (depth == -1)
        return 0;
    return overflowsStack(depth + 1) + block[0];
}

DRIVER_API int32_t DRIVER_CALL answers(int32_t value)
{
    return value * 2;
}

}  // extern "C"
