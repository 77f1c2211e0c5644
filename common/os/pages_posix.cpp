/*
 * Maps one private anonymous page whose protection decides which accesses fault.
 */
#include "pages.h"

#include <cstddef>

#include <sys/mman.h>
#include <unistd.h>

namespace fiscal::os {

void *newPage(PageAccess access)
{
    void *page = ::mmap(nullptr, static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)),
                        access == PageAccess::None ? PROT_NONE : PROT_READ,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap signals failure with MAP_FAILED, which is not null.
    return page == MAP_FAILED ? nullptr : page;
}

}  // namespace fiscal::os
