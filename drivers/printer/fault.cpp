#include "fault.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdlib>

namespace vprinter {

#if defined(_WIN32)
__attribute__((noinline)) void raiseAccessFault()
{
    static void *const page = ::VirtualAlloc(nullptr, 1, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
    if (page == nullptr)
        std::abort();  // still a fault the host cannot mistake for success
    [[maybe_unused]] const char value = *static_cast<const volatile char *>(page);
}
#else
__attribute__((noinline)) void raiseAccessFault()
{
    static void *const page = ::mmap(nullptr, static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)),
                                     PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        std::abort();  // still a fault the host cannot mistake for success
    [[maybe_unused]] const char value = *static_cast<const volatile char *>(page);
}
#endif

}  // namespace vprinter
