// The operating system as the tap needs it. Paths are UTF-8 on both systems.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tap::os {

// The tap library's own file, as the loader knows it.
std::string ownPath();
// An environment variable, empty when unset.
std::string variable(const char *name);
bool readWholeFile(const std::string &path, std::string &content);
bool isAbsolute(const std::string &path);
std::string folderOf(const std::string &path);
std::string fileNameOf(const std::string &path);
std::string joined(const std::string &folder, const std::string &name);
std::string tempFolder();
// Both paths name one existing file.
bool sameFile(const std::string &a, const std::string &b);

// Loads `path` as a library of its own, whose calls to its own functions
// reach itself; null with the loader's message on failure.
void *loadLibrary(const std::string &path, std::string &error);
void *function(void *library, const char *name);
// `library` is the tap itself (a name the loader found it by).
bool isOwnLibrary(void *library);

// A file opened for appending only: each write lands whole at its end.
using File = std::intptr_t;
inline constexpr File kNoFile = -1;
File openForAppend(const std::string &path, std::string &error);
void append(File file, std::string_view data);

unsigned long processId();
// The local time of day, "HH:MM:SS.mmm".
std::string timeOfDay();
std::int64_t steadyNanoseconds();
// One line on standard error where the system has one for a library.
void warn(const std::string &line);

}  // namespace tap::os
