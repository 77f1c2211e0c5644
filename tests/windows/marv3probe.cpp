// Imports every function of Dllmarv3 by name, as Kesta does, and makes one
// harmless call once the loader has bound them all.
#include <cstdio>

#include "dllmarv3.h"

int main()
{
    // Volatile, so the addresses are really taken and every import stays.
#define ADDRESS(name, params, args) reinterpret_cast<const void *>(&name),
    const void *const volatile bound[] = {DLLMARV3_FUNCTIONS(ADDRESS)};
#undef ADDRESS
    int count = 0;
    for (const void *function : bound)
        count += function != nullptr;
    std::printf("bound %d functions\n", count);
    std::printf("VendaItem = %d\n", static_cast<int>(VendaItem("1", "x", "0001000", "10", "00",
                                                              "UN", "1")));
    return 0;
}
