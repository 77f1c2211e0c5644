// Fault injection: a real memory-access fault raised inside a driver call,
// for testing how a host survives one.
#pragma once

namespace vprinter {

// Reads a page mapped with no access rights (not a null pointer, which the
// undefined-behaviour sanitizer would report instead of faulting). Callers
// raise it before any object with a destructor exists in their frame: the
// host's guard leaves the call with siglongjmp.
void raiseAccessFault();

}  // namespace vprinter
