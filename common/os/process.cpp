// What the process needs alike on both systems.
#include "process.h"

#include <chrono>

namespace fiscal::os {

std::int64_t steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace fiscal::os
