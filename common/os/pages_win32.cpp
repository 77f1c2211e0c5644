/*
 * Reserves and commits in one call; the size of 1 rounds up to a page.
 */
#include "pages.h"

#include <windows.h>

namespace fiscal::os {

void *newPage(PageAccess access)
{
    return ::VirtualAlloc(nullptr, 1, MEM_RESERVE | MEM_COMMIT,
                          access == PageAccess::None ? PAGE_NOACCESS : PAGE_READONLY);
}

}  // namespace fiscal::os
