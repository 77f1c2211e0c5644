#include "faultguard.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <pthread.h>
#include <ucontext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "faultwords.h"

namespace fiscal {
namespace {

constexpr int kFaultSignals[4] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};

thread_local detail::GuardFrame *t_current = nullptr;
// Guard scopes holding the handlers in place on this thread, and the
// signal mask when the first of them began.
thread_local int t_held = 0;
thread_local sigset_t t_heldMask;

// A fault this close to the faulting code's stack pointer is the stack
// running out: the part of a stack in use is mapped, only its end faults.
constexpr std::uintptr_t kStackReach = 64 * 1024;

bool nearStackPointer(const void *dataAddress, std::uintptr_t stackPointer)
{
    const auto address = reinterpret_cast<std::uintptr_t>(dataAddress);
    return stackPointer != 0 && address + kStackReach >= stackPointer &&
           address <= stackPointer + kStackReach;
}

// The stack the fault handler runs on. When the driver's stack has run out
// there is no room left on it to deliver the signal, so each thread that
// enters a guard needs one of its own. A stack set up by someone else (the
// address sanitizer's runtime installs one per thread) is used as it is.
class SignalStack {
public:
    SignalStack()
    {
        stack_t current{};
        if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0)
            return;
        const std::size_t size = std::max<std::size_t>(64 * 1024, 4 * SIGSTKSZ);
        void *memory = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (memory == MAP_FAILED)
            return;  // other faults are still caught; only an overflow is not
        stack_t mine{};
        mine.ss_sp = memory;
        mine.ss_size = size;
        // No SS_AUTODISARM: leaving the handler by a long jump would never
        // arm the stack again.
        if (sigaltstack(&mine, nullptr) != 0) {
            munmap(memory, size);
            return;
        }
        m_memory = memory;
        m_size = size;
    }
    ~SignalStack()
    {
        if (m_memory == nullptr)
            return;
        stack_t current{};
        if (sigaltstack(nullptr, &current) == 0 && current.ss_sp == m_memory) {
            stack_t off{};
            off.ss_flags = SS_DISABLE;
            sigaltstack(&off, nullptr);
        }
        munmap(m_memory, m_size);
    }
    SignalStack(const SignalStack &) = delete;
    SignalStack &operator=(const SignalStack &) = delete;

private:
    void *m_memory = nullptr;
    std::size_t m_size = 0;
};

void onFault(int signal, siginfo_t *info, void *context)
{
    detail::GuardFrame *frame = t_current;
    if (frame == nullptr) {
        // A fault on a thread that is not inside a guarded call: not ours.
        // Returning with the default action re-raises it as if we were not here.
        std::signal(signal, SIG_DFL);
        return;
    }
    frame->signal = signal;
    frame->code = info->si_code;
    frame->dataAddress = info->si_addr;
    const auto *uc = static_cast<const ucontext_t *>(context);
    std::uintptr_t stackPointer = 0;
#if defined(__x86_64__)
    frame->codeAddress = reinterpret_cast<void *>(uc->uc_mcontext.gregs[REG_RIP]);
    frame->write = (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;
    stackPointer = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__i386__)
    frame->codeAddress = reinterpret_cast<void *>(uc->uc_mcontext.gregs[REG_EIP]);
    frame->write = (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;
    stackPointer = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_ESP]);
#elif defined(__aarch64__)
    frame->codeAddress = reinterpret_cast<void *>(uc->uc_mcontext.pc);
    stackPointer = static_cast<std::uintptr_t>(uc->uc_mcontext.sp);
#else
    (void)uc;
#endif
    frame->stackOverflow = signal == SIGSEGV && nearStackPointer(info->si_addr, stackPointer);
    // The jump restores the signal mask saved at the start of the call, and
    // leaves the handler's stack: the kernel tells "in use" by where the
    // stack pointer is, so nothing stays marked.
    siglongjmp(frame->resume, 1);
}

std::string moduleOf(const void *codeAddress)
{
    Dl_info info{};
    if (codeAddress == nullptr || dladdr(codeAddress, &info) == 0 || info.dli_fname == nullptr)
        return "desconhecido";
    const char *slash = std::strrchr(info.dli_fname, '/');
    return slash ? slash + 1 : info.dli_fname;
}

FaultKind faultKind(int signal, int code, bool stackOverflow)
{
    if (stackOverflow)
        return FaultKind::StackOverflow;
    switch (signal) {
    case SIGILL:
        return FaultKind::IllegalInstruction;
    case SIGFPE:
        return code == FPE_INTDIV ? FaultKind::DivisionByZero : FaultKind::Arithmetic;
    default:
        return FaultKind::AccessViolation;
    }
}

}  // namespace

namespace detail {

namespace {

void install(GuardFrame &frame)
{
    thread_local SignalStack signalStack;
    struct sigaction action {};
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 4; ++i)
        sigaction(kFaultSignals[i], &action, &frame.previous[i]);
    frame.installed = true;
}

void uninstall(GuardFrame &frame)
{
    if (!frame.installed)
        return;
    for (int i = 0; i < 4; ++i)
        sigaction(kFaultSignals[i], &frame.previous[i], nullptr);
    frame.installed = false;
}

}  // namespace

int savesSignalMask() { return t_held == 0; }

void enterGuard(GuardFrame &frame)
{
    frame.outer = t_current;
    if (t_held == 0)
        install(frame);
    t_current = &frame;
}

void leaveGuard(GuardFrame &frame)
{
    t_current = frame.outer;
    uninstall(frame);
}

void throwFault(const GuardFrame &frame)
{
    if (t_held > 0)
        pthread_sigmask(SIG_SETMASK, &t_heldMask, nullptr);
    throw DriverFault(describeFault(frame.signal, frame.code, frame.function, frame.codeAddress,
                                    frame.dataAddress, frame.write, frame.stackOverflow));
}

}  // namespace detail

FaultGuardScope::FaultGuardScope()
{
    if (t_held++ == 0) {
        pthread_sigmask(SIG_SETMASK, nullptr, &t_heldMask);
        detail::install(m_frame);
    }
}

FaultGuardScope::~FaultGuardScope()
{
    if (--t_held == 0)
        detail::uninstall(m_frame);
}

std::string describeFault(int signal, int code, const char *function, const void *codeAddress,
                          const void *dataAddress, bool write, bool stackOverflow)
{
    FaultFacts facts;
    facts.kind = faultKind(signal, code, stackOverflow);
    facts.function = function;
    facts.codeAddress = codeAddress;
    facts.module = moduleOf(codeAddress);
    facts.access = write ? FaultAccess::Write : FaultAccess::Read;
    facts.dataAddress = dataAddress;
    return faultDescription(facts);
}

}  // namespace fiscal
