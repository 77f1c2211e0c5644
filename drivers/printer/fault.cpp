#include "fault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace vprinter {

__attribute__((noinline)) void raiseAccessFault()
{
    static void *const page = ::mmap(nullptr, static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)),
                                     PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        std::abort();  // still a fault the host cannot mistake for success
    [[maybe_unused]] const char value = *static_cast<const volatile char *>(page);
}

}  // namespace vprinter
