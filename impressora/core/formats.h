// Rates, dates and durations as the panes write them, in Portuguese.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace impressora {

// 1200 hundredths -> "12,00%".
std::string percent(std::int64_t hundredths);
// "16/12/2026" and "16/12/2026 09:30:00".
std::string dateText(std::chrono::sys_days date);
std::string dateTimeText(std::chrono::sys_seconds time);
// A duration in milliseconds -> "12,3 ms".
std::string millisecondsText(double ms);

}  // namespace impressora
