// A DllQ7 stand-in for the binding tests, answering 0 to every function of the
// face's list. Build it with <function>=omitted_<function> defined to leave
// that function out under its own name, or with MARKER to announce that it
// was loaded.
#include <cstdio>

#include "dllq7.h"
#include "stubfunction.h"

#ifdef MARKER
__attribute__((constructor)) static void announce()
{
    std::fputs("marker libDllQ7.so loaded\n", stderr);
}
#endif

extern "C" {
DLLQ7_FUNCTIONS(STUB_FUNCTION)
}
