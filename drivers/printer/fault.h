// Fault injection: real hardware faults raised inside a driver call, for
// testing how a host survives them. Each one is raised so that neither the
// address nor the undefined-behaviour sanitizer steps in first: the host's
// own guard is what must catch it.
#pragma once

#include <optional>
#include <string_view>

namespace vprinter {

enum class FaultKind {
    Read,     // read of a page with no access rights
    Write,    // store into a read-only page
    Stack,    // recursion without end: the stack runs out
    Divide,   // integer division by zero
    Illegal,  // an instruction the processor refuses
};

// "read", "write", "stack", "divide", "illegal"; nullopt for anything else.
std::optional<FaultKind> faultKindNamed(std::string_view name);

// Never returns. Callers raise it before any object with a destructor exists
// in their frame: the host's guard leaves the call by a long jump (POSIX) or
// by its exception handler (Windows).
[[noreturn]] void raiseFault(FaultKind kind);

}  // namespace vprinter
