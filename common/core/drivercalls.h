// Where every bound driver function is called from: one generic place that
// hands the guarded call to the route its binding was given (the driver
// thread, with the window kept alive meanwhile) and brings its result or its
// fault back. Without a route the call is made on the calling thread.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "driverthread.h"
#include "faultguard.h"

namespace fiscal {

// How a driver call reaches the thread that makes it.
class CallRoute {
public:
    virtual ~CallRoute() = default;
    // Runs `call` where driver calls are made and returns once it has; an
    // exception it throws comes back here. May throw instead of calling.
    virtual void route(const std::function<void()> &call) = 0;
};

// The route of one program's driver calls: each is made on `thread`, the
// caller waiting for it. The bindings are handed it when they are built, and
// so is the window whose steps keep it alive while a call runs.
class DriverRoute final : public CallRoute {
public:
    explicit DriverRoute(DriverThread &thread) : m_thread(thread) {}
    DriverRoute(const DriverRoute &) = delete;
    DriverRoute &operator=(const DriverRoute &) = delete;

    DriverThread &thread() const { return m_thread; }

    // While set, every call goes through `steps` (a window's steps, which
    // make it on the thread themselves); nullptr: straight to the thread.
    void waitThrough(CallRoute *steps) { m_steps = steps; }
    const CallRoute *waitingThrough() const { return m_steps; }

    void route(const std::function<void()> &call) override
    {
        if (m_steps != nullptr)
            m_steps->route(call);
        else
            m_thread.run(call);
    }

private:
    DriverThread &m_thread;
    CallRoute *m_steps = nullptr;
};

// `route` nullptr: on the calling thread.
template <class R, class... Params, class... Args>
R driverCall(CallRoute *route, const char *function, R(DRIVER_CALL *fn)(Params...),
             Args &&...args)
{
    if (route == nullptr)
        return guardedCall(function, fn, std::forward<Args>(args)...);
    if constexpr (std::is_void_v<R>) {
        route->route([&] { guardedCall(function, fn, std::forward<Args>(args)...); });
    } else {
        std::optional<R> result;
        route->route([&] { result.emplace(guardedCall(function, fn, std::forward<Args>(args)...)); });
        return *result;
    }
}

}  // namespace fiscal
