// A Dllmarv3 target for the tap's tests that answers with what reached it:
// which texts were null, the addresses it was given, and a call to one of
// its own exported functions.
#include <cstdio>

#include "dllmarv3.h"

// An address in the 48 bits a user-space pointer has, so two fit the buffer.
static unsigned long long lowBits(const void *address)
{
    return reinterpret_cast<uintptr_t>(address) & 0xffffffffffffull;
}

extern "C" {

DRIVER_API int32_t DRIVER_CALL InicializaDLL(const char *port) { return port ? 0 : 111; }

DRIVER_API int32_t DRIVER_CALL FinalizaDLL(void) { return 42; }

// Bit i set: text i came as null.
DRIVER_API int32_t DRIVER_CALL VendaItem(const char *code, const char *description,
                                         const char *quantity, const char *unitPrice,
                                         const char *taxRate, const char *unit,
                                         const char *decimals)
{
    const char *texts[] = {code, description, quantity, unitPrice, taxRate, unit, decimals};
    int32_t nulls = 0;
    for (int i = 0; i < 7; ++i)
        if (texts[i] == nullptr)
            nulls |= 1 << i;
    return nulls;
}

// Writes the addresses it was given: "<reg> <destination>".
DRIVER_API int32_t DRIVER_CALL LeRegistrador(const char *reg, char *destination)
{
    if (destination == nullptr)
        return 80;
    std::snprintf(destination, DLLMARV3_REGISTER_SIZE, "%012llx %012llx", lowBits(reg),
                  lowBits(destination));
    return 33;
}

// Through its own export: the loader decides whose FinalizaDLL this is.
DRIVER_API int32_t DRIVER_CALL EstadoImpressora(void) { return FinalizaDLL() + 1; }

}  // extern "C"
