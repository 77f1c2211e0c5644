// The few places where the driver tests touch the system differently on
// POSIX and on Windows: setting the drivers' environment, and how a process
// ends when a fault reaches no handler.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#if !defined(_WIN32)
#include <csignal>
#endif

namespace vprinter::test {

inline void setEnvironment(const char *name, const char *value)
{
#if defined(_WIN32)
    ::_putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

inline void clearEnvironment(const char *name)
{
#if defined(_WIN32)
    ::_putenv_s(name, "");  // an empty value removes the variable
#else
    ::unsetenv(name);
#endif
}

// The exit of a process ended by an access fault nobody handled: the
// signal on POSIX, the exception code as exit code on Windows.
inline auto diedOfAccessFault()
{
#if defined(_WIN32)
    return ::testing::ExitedWithCode(static_cast<int>(0xC0000005));  // STATUS_ACCESS_VIOLATION
#else
    return ::testing::KilledBySignal(SIGSEGV);
#endif
}

}  // namespace vprinter::test
