// The running process: its environment, its id, the clocks, and standard
// error. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fiscal::os {

// An environment variable; nullopt when unset (an empty value is set).
std::optional<std::string> variable(const char *name);

unsigned long processId();
// The local time of day, "HH:MM:SS.mmm".
std::string timeOfDay();
std::int64_t steadyNanoseconds();
void sleepMilliseconds(long milliseconds);
// One line on standard error, in one write.
void warn(const std::string &line);
// The same from a library inside another's program: on POSIX as warn();
// nothing on Windows, where a GUI program has no standard error to speak of.
void warnFromLibrary(const std::string &line);

// Text in the system's ANSI code page as UTF-8: Windows' own (Windows-1252
// in Brazil); on Linux, which has none, Windows-1252.
std::string ansiToUtf8(const std::string &bytes);

}  // namespace fiscal::os
