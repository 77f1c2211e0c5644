/*
 * Supplies the printer's current time and converts dates and times to and from text. Clock::now
 * either reads the system's local time or adds the time elapsed since loading to a set start.
 * Parsing builds up from number through dateOf to parseDateTime, while the formatting functions
 * split a time point back into calendar fields.
 */
#include "clock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace vprinter {
namespace {

using namespace std::chrono;

bool number(std::string_view text, int &value)
{
    // Checks the digits itself because from_chars would also accept a leading minus sign.
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
}

std::optional<Date> dateOf(std::string_view text)
{
    int y = 0, m = 0, d = 0;
    // The length is tested first, which makes the fixed positions and substr calls after it valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !number(text.substr(0, 4), y) ||
        !number(text.substr(5, 2), m) || !number(text.substr(8, 2), d))
        return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    // Refuses days the calendar lacks, such as 2023-02-29.
    if (!date.ok())
        return std::nullopt;
    return sys_days{date};
}

LocalTime systemLocalTime()
{
    const std::time_t now = std::time(nullptr);
    const std::tm *local = std::localtime(&now);
    // Without a local conversion the time falls back to UTC.
    if (local == nullptr)
        return floor<seconds>(system_clock::now());
    // tm counts years from 1900 and months from 0, hence the two corrections.
    const year_month_day date{year{local->tm_year + 1900},
                              month{static_cast<unsigned>(local->tm_mon + 1)},
                              day{static_cast<unsigned>(local->tm_mday)}};
    return sys_days{date} + hours{local->tm_hour} + minutes{local->tm_min} +
           seconds{local->tm_sec};
}

// Set when the driver library is loaded: a set clock starts from there.
const steady_clock::time_point kLoaded = steady_clock::now();

}  // namespace

// The start moment belongs to the load of the library, not to this construction, so clocks made
// later with the same start agree.
Clock::Clock(std::optional<LocalTime> start) : m_start(start), m_startedAt(kLoaded) {}

LocalTime Clock::now() const
{
    if (!m_start)
        return systemLocalTime();
    // The steady clock ignores changes to the system's time. With a start of 10:00:00, 2.7 seconds
    // after loading gives 10:00:02.
    return *m_start + floor<seconds>(steady_clock::now() - m_startedAt);
}

const Clock &Clock::system()
{
    // Built on the first call and shared by all later ones.
    static const Clock clock;
    return clock;
}

std::optional<Date> parseDate(std::string_view text) { return dateOf(text); }

std::optional<LocalTime> parseDateTime(std::string_view text)
{
    int h = 0, m = 0, s = 0;
    if (text.size() != 19 || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto date = dateOf(text.substr(0, 10));
    // A leap second written as 60 is refused, as is hour 24.
    if (!date || !number(text.substr(11, 2), h) || !number(text.substr(14, 2), m) ||
        !number(text.substr(17, 2), s) || h > 23 || m > 59 || s > 59)
        return std::nullopt;
    return *date + hours{h} + minutes{m} + seconds{s};
}

std::string isoDate(Date date)
{
    const year_month_day ymd{date};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

std::string isoDateTime(LocalTime time)
{
    return isoDate(floor<days>(time)) + "T" + printedTime(time);
}

std::string printedDate(LocalTime time)
{
    const year_month_day ymd{floor<days>(time)};
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
    return text;
}

std::string printedTime(LocalTime time)
{
    // Taking away midnight leaves the time of day; floor rounds towards the earlier day, so this
    // stays positive before 1970 too.
    const hh_mm_ss<seconds> hms{time - floor<days>(time)};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return text;
}

}  // namespace vprinter
