// When the window reads its printer's files again, told nothing: at once
// while a large file comes in parts, on a timer where the file system does
// not notify, soon while a call runs (its time so far moves on with nothing
// written), else only when the watch sees a change.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

namespace impressora {

inline constexpr std::chrono::milliseconds kPartsDelay{0};
inline constexpr std::chrono::milliseconds kUnwatchedDelay{250};
inline constexpr std::chrono::milliseconds kRunningDelay{100};

// None: wait for the watch.
std::optional<std::chrono::milliseconds> nextReadDelay(bool watchNotifies, bool partsPending,
                                                       std::size_t runningCalls);

}  // namespace impressora
