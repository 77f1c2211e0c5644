/*
 * Gives the process its environment, id, local time, sleep and standard error through POSIX calls.
 * Each function stands alone and keeps no state between calls; text in the ANSI code page goes
 * through the Windows-1252 table.
 */
#include "process.h"

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "cp1252.h"

namespace fiscal::os {

std::optional<std::string> variable(const char *name)
{
    if (const char *value = std::getenv(name))
        return value;
    return std::nullopt;
}

unsigned long processId() { return static_cast<unsigned long>(::getpid()); }

std::string timeOfDay()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    char text[32];
    // Nanoseconds are cut, not rounded, to milliseconds: 999,999,999 gives .999, so the field
    // never needs a fourth digit.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03ld", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<long>(now.tv_nsec / 1000000));
    return text;
}

void sleepMilliseconds(long milliseconds)
{
    // 1500 ms becomes 1 s and 500,000,000 ns.
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1'000'000};
    // A signal ends the sleep early; the time still left is written back, so the next round sleeps
    // only the remainder.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void warn(const std::string &line)
{
    // Standard error is unbuffered: the line is out before the call returns.
    const std::string whole = line + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

void warnFromLibrary(const std::string &line) { warn(line); }

std::string ansiToUtf8(const std::string &bytes) { return cp1252::toUtf8(bytes); }

}  // namespace fiscal::os
