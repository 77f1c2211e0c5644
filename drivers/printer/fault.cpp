#include "fault.h"

#include <cstdlib>

#include "pages.h"

namespace vprinter {
namespace {

using Access = fiscal::os::PageAccess;
using fiscal::os::newPage;

// A real page, not a null pointer: the undefined-behaviour sanitizer would
// report a null access itself, and the address sanitizer finds the page's
// shadow clean, so the processor is the one to refuse the access.
volatile char *forbiddenPage(Access access)
{
    static volatile char *const none = static_cast<volatile char *>(newPage(Access::None));
    static volatile char *const readOnly = static_cast<volatile char *>(newPage(Access::ReadOnly));
    volatile char *page = access == Access::None ? none : readOnly;
    if (page == nullptr)
        std::abort();  // still a fault the host cannot mistake for success
    return page;
}

// Never set: the recursion must not look endless to the compiler, which
// would warn and might drop it.
volatile unsigned long g_depthLimit = 0;

// Each level keeps its frame alive across the next call (the callee reads
// it) and uses the callee's result afterwards, so neither tail-call
// elimination nor turning the recursion into a loop is possible.
[[gnu::noinline]] int recurse(volatile char *outer, unsigned long depth)
{
    volatile char frame[4096];
    frame[0] = static_cast<char>(outer[0] + 1);
    frame[sizeof frame - 1] = frame[0];
    if (depth + 1 == g_depthLimit)
        return frame[0];
    return recurse(frame, depth + 1) + frame[sizeof frame - 1];
}

volatile unsigned g_zero = 0;

}  // namespace

std::optional<FaultKind> faultKindNamed(std::string_view name)
{
    if (name == "read")
        return FaultKind::Read;
    if (name == "write")
        return FaultKind::Write;
    if (name == "stack")
        return FaultKind::Stack;
    if (name == "divide")
        return FaultKind::Divide;
    if (name == "illegal")
        return FaultKind::Illegal;
    return std::nullopt;
}

[[gnu::noinline]] void raiseFault(FaultKind kind)
{
    switch (kind) {
    case FaultKind::Read: {
        [[maybe_unused]] const char value = forbiddenPage(Access::None)[0];
        break;
    }
    case FaultKind::Write:
        forbiddenPage(Access::ReadOnly)[0] = 1;
        break;
    case FaultKind::Stack: {
        volatile char start[1] = {0};
        recurse(start, 0);
        break;
    }
    case FaultKind::Divide: {
        // In assembly: a division the compiler sees is checked by the
        // sanitizer, and one it can prove is by zero may be dropped.
        unsigned quotient = 1;
        const unsigned divisor = g_zero;
        asm volatile("xorl %%edx, %%edx\n\tdivl %1" : "+a"(quotient) : "r"(divisor) : "edx", "cc");
        break;
    }
    case FaultKind::Illegal:
        asm volatile("ud2");
        break;
    }
    std::abort();  // the processor let it pass; still not a success
}

}  // namespace vprinter
