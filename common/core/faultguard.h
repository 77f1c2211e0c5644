// Runs one driver call so that a hardware fault inside it (a bad memory
// access, a stack that ran out, an illegal instruction, an arithmetic trap)
// ends that call and comes back as a DriverFault instead of killing the
// program. Outside a guarded call nothing is intercepted: such faults keep
// their default behaviour. POSIX (faultguard.cpp): signal handlers installed
// for the call; Windows (faultguard_win32.cpp): a vectored exception handler
// added for the call.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "driverfault.h"
#include "drivercall.h"
// The system's half of the frame, chosen in CMake with the guard's own:
// guardframe_posix.h or guardframe_win32.h.
#include FISCAL_GUARD_FRAME

namespace fiscal {

namespace detail {

struct GuardFrame : SystemFrame {
    const char *function = nullptr;
    GuardFrame *outer = nullptr;
    // Filled in by the signal handler before it jumps back.
    int signal = 0;
    int code = 0;
    void *dataAddress = nullptr;
    void *codeAddress = nullptr;
    bool write = false;
    bool stackOverflow = false;
};

void enterGuard(GuardFrame &frame);
void leaveGuard(GuardFrame &frame);
[[noreturn]] void throwFault(const GuardFrame &frame);

}  // namespace detail

// While one lives, the guard's handlers stay in place on this thread between
// guarded calls instead of being put in place for each: for a thread that
// makes nothing but driver calls, many of them. A fault outside a guarded
// call still has its default behaviour.
class FaultGuardScope {
public:
    FaultGuardScope();
    ~FaultGuardScope();
    FaultGuardScope(const FaultGuardScope &) = delete;
    FaultGuardScope &operator=(const FaultGuardScope &) = delete;

private:
    detail::GuardFrame m_frame;
};

// Describes a fault in the words the fault box shows, for example
// "Violação de acesso no endereço 00007F... no módulo 'libDllQ7.so' durante
// DLLQ7_ExecutaComando. Leitura do endereço 0000000000000000", or
// "Estouro de pilha no endereço ..." when the stack ran out.
std::string describeFault(int signal, int code, const char *function, const void *codeAddress,
                          const void *dataAddress, bool write, bool stackOverflow);

template <class R, class... Params, class... Args>
R guardedCall(const char *function, R(DRIVER_CALL *fn)(Params...), Args &&...args)
{
    detail::GuardFrame frame;
    frame.function = function;
    // Only the driver's own frames lie between here and a fault, so jumping
    // back skips nothing of ours that needs unwinding.
    if (FISCAL_GUARD_RESUME_POINT(frame) != 0) {
        detail::leaveGuard(frame);
        detail::throwFault(frame);
    }
    detail::enterGuard(frame);
    if constexpr (std::is_void_v<R>) {
        fn(std::forward<Args>(args)...);
        detail::leaveGuard(frame);
    } else {
        R result = fn(std::forward<Args>(args)...);
        detail::leaveGuard(frame);
        return result;
    }
}

}  // namespace fiscal
