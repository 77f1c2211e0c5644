// The Windows half of the guard's frame (faultguard_win32.cpp): the
// vectored handler added for a call, and what it saw. faultguard.h takes it
// as chosen in CMake.
#pragma once

#include <csetjmp>

namespace fiscal::detail {

struct SystemFrame {
    std::jmp_buf resume;
    unsigned long exception = 0;  // the exception code; `code` holds the access kind
    void *handler = nullptr;      // the vectored handler added for this call
};

}  // namespace fiscal::detail

// Where a fault comes back to; a macro, as it must be set in the guarded
// call's own frame.
#define FISCAL_GUARD_RESUME_POINT(frame) setjmp((frame).resume)
