// Pages of memory straight from the system, for faults the processor
// itself must raise.
#pragma once

namespace fiscal::os {

enum class PageAccess { None, ReadOnly };

// A fresh page of its own that the processor lets nothing touch, or only
// read; never given back. Null when the system refuses.
void *newPage(PageAccess access);

}  // namespace fiscal::os
