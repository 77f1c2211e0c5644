// Imports every function of DllQ7 by name, as cupomtef does, and makes one
// harmless call once the loader has bound them all.
#include <cstdio>

#include "dllq7.h"

int main()
{
    // Volatile, so the addresses are really taken and every import stays.
#define ADDRESS(name, params, args) reinterpret_cast<const void *>(&name),
    const void *const volatile bound[] = {DLLQ7_FUNCTIONS(ADDRESS)};
#undef ADDRESS
    int count = 0;
    for (const void *function : bound)
        count += function != nullptr;
    std::printf("bound %d functions\n", count);
    std::printf("DLLQ7_AdicionaParam = %d\n",
                static_cast<int>(DLLQ7_AdicionaParam(0, "Quantidade", "1,000", 6)));
    return 0;
}
