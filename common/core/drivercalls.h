// Where every bound driver function is called from: one generic place that
// hands the guarded call to the program's call route (the driver thread,
// with the window kept alive meanwhile) and brings its result or its fault
// back. Without a route the call is made on the calling thread.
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

// The route every driver call of the program takes; nullptr: none.
void setCallRoute(CallRoute *route);
CallRoute *callRoute();

// While it lives, every driver call is made on `thread`, the caller waiting
// for it; for what runs calls without a window.
class ThreadRoute final : public CallRoute {
public:
    explicit ThreadRoute(DriverThread &thread) : m_thread(thread) { setCallRoute(this); }
    ~ThreadRoute() override
    {
        if (callRoute() == this)
            setCallRoute(nullptr);
    }
    ThreadRoute(const ThreadRoute &) = delete;
    ThreadRoute &operator=(const ThreadRoute &) = delete;
    void route(const std::function<void()> &call) override { m_thread.run(call); }

private:
    DriverThread &m_thread;
};

template <class R, class... Params, class... Args>
R driverCall(const char *function, R(DRIVER_CALL *fn)(Params...), Args &&...args)
{
    CallRoute *route = callRoute();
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
