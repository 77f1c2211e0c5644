/*
 * Writes numbers and times in fixed layouts through small stack buffers; dateTimeText builds on
 * dateText for its first half.
 */
#include "formats.h"

#include <cstdio>

namespace impressora {

// The remainder is padded to two digits: 1205 gives 12 and 5, written "12,05%".
std::string percent(std::int64_t hundredths)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld,%02lld%%", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return text;
}

std::string dateText(std::chrono::sys_days date)
{
    const std::chrono::year_month_day day{date};
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(day.day()),
                  static_cast<unsigned>(day.month()), static_cast<int>(day.year()));
    return text;
}

std::string dateTimeText(std::chrono::sys_seconds time)
{
    // floor, not a cast that rounds toward zero, keeps the time of day from going negative for
    // moments before 1970.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::hh_mm_ss clock{time - day};
    char text[16];
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return dateText(day) + text;
}

std::string millisecondsText(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    std::string shown = text;
    // The decimal sign printf writes follows the C locale; where it is already a comma, no point
    // is found and the text stays.
    if (const auto point = shown.find('.'); point != std::string::npos)
        shown[point] = ',';
    return shown;
}

}  // namespace impressora
