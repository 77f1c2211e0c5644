/*
 * Tests the reasons in a fixed order, so an unwatched file waits 250 ms even while a call is
 * running.
 */
#include "nextread.h"

namespace impressora {

std::optional<std::chrono::milliseconds> nextReadDelay(bool watchNotifies, bool partsPending,
                                                       std::size_t runningCalls)
{
    if (partsPending)
        return kPartsDelay;
    if (!watchNotifies)
        return kUnwatchedDelay;
    if (runningCalls > 0)
        return kRunningDelay;
    return std::nullopt;
}

}  // namespace impressora
