/*
 * One process-wide route pointer, null until set; only the pointer is exchanged atomically,
 * ownership stays outside.
 */
#include "drivercalls.h"

#include <atomic>

namespace fiscal {
namespace {

std::atomic<CallRoute *> g_route{nullptr};

}  // namespace

void setCallRoute(CallRoute *route)
{
    g_route.store(route);
}

CallRoute *callRoute()
{
    return g_route.load();
}

}  // namespace fiscal
