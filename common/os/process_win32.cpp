/*
 * Gives the process its environment, id, local time, sleep and standard error through Win32 calls.
 * Names and values cross to UTF-16 and back at each call, and nothing is kept between calls.
 */
#include "process.h"

#include <cstdio>
#include <vector>

#include "utf16_win32.h"

namespace fiscal::os {

std::optional<std::string> variable(const char *name)
{
    const std::wstring wideName = win32::wide(name);
    // The size with its terminator: 1 for an empty value, 0 when unset.
    const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::vector<wchar_t> buffer(size);
    const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), buffer.data(), size);
    // On success the length leaves out the terminator and is below size. If the value grew since
    // it was measured, the call returns the size it needs instead, and the result is an empty
    // value rather than a half-filled buffer.
    return win32::narrow(std::wstring_view(buffer.data(), length < size ? length : 0));
}

unsigned long processId() { return ::GetCurrentProcessId(); }

std::string timeOfDay()
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u.%03u", unsigned(now.wHour),
                  unsigned(now.wMinute), unsigned(now.wSecond), unsigned(now.wMilliseconds));
    return text;
}

void sleepMilliseconds(long milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

void warn(const std::string &line)
{
    // Standard error is unbuffered: the line is out before the call returns.
    const std::string whole = line + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

void warnFromLibrary(const std::string &) {}

std::string ansiToUtf8(const std::string &bytes)
{
    // There is no direct conversion between two code pages, so the text goes through UTF-16.
    return win32::narrow(win32::wide(bytes, CP_ACP));
}

}  // namespace fiscal::os
