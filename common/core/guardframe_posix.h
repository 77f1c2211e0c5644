// The POSIX half of the guard's frame (faultguard.cpp): the signal
// handlers put in place for a call, and the jump back, which restores the
// signal mask only where it must. faultguard.h takes it as chosen in CMake.
#pragma once

#include <csetjmp>
#include <csignal>

namespace fiscal::detail {

struct SystemFrame {
    sigjmp_buf resume;
    struct sigaction previous[4];
    bool installed = false;  // this call put the handlers in place
};

// Whether a guarded call saves the signal mask to restore after a fault:
// not while a FaultGuardScope, which restores its own, lives (a system call
// less per call).
int savesSignalMask();

}  // namespace fiscal::detail

// Where a fault comes back to; a macro, as it must be set in the guarded
// call's own frame.
#define FISCAL_GUARD_RESUME_POINT(frame) \
    sigsetjmp((frame).resume, ::fiscal::detail::savesSignalMask())
