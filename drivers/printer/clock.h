// The printer's clock: local wall time in seconds. It starts either at the
// system's local time or at a set moment, and runs on in real time.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vprinter {

// Local wall time, counted as if it were UTC so that calendar arithmetic
// needs no time zone.
using LocalTime = std::chrono::sys_seconds;
using Date = std::chrono::sys_days;

class Clock {
public:
    // Unset: the system's local time. A set clock runs from when the driver
    // was loaded.
    explicit Clock(std::optional<LocalTime> start = std::nullopt);

    LocalTime now() const;
    Date today() const { return std::chrono::floor<std::chrono::days>(now()); }

    // The system's clock, for printers made without one.
    static const Clock &system();

private:
    std::optional<LocalTime> m_start;
    std::chrono::steady_clock::time_point m_startedAt;
};

// "YYYY-MM-DDTHH:MM:SS"; nullopt when malformed or not a real moment.
std::optional<LocalTime> parseDateTime(std::string_view text);
// "YYYY-MM-DD"; nullopt when malformed or not a real date.
std::optional<Date> parseDate(std::string_view text);
std::string isoDateTime(LocalTime time);   // 2026-12-16T04:20:00
std::string isoDate(Date date);            // 2026-12-16
std::string printedDate(LocalTime time);   // 16/12/2026
std::string printedTime(LocalTime time);   // 04:20:00

}  // namespace vprinter
