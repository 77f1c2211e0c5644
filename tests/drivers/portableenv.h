// The few places where the driver tests touch the system differently on
// POSIX and on Windows: setting the drivers' environment, and how a process
// ends when a fault reaches no handler.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

// A path the C runtime's narrow environment may not hold on Windows (a name
// outside the ANSI code page): set through the wide one there.
inline void setEnvironmentPath(const char *name, const std::filesystem::path &path)
{
#if defined(_WIN32)
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    ::_wputenv_s(wideName.c_str(), path.c_str());
#else
    ::setenv(name, path.c_str(), 1);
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

// The variable naming the folder under which each program keeps its own
// files for this user.
#if defined(_WIN32)
inline constexpr const char *kUserFolderVariable = "LOCALAPPDATA";
#else
inline constexpr const char *kUserFolderVariable = "XDG_STATE_HOME";
#endif

// Sets `name` for the life of the object, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const char *value) : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = old;
        m_had = std::getenv(name) != nullptr;
        if (value)
            setEnvironment(name, value);
        else
            clearEnvironment(name);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            setEnvironment(m_name.c_str(), m_old.c_str());
        else
            clearEnvironment(m_name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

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
