// The rule every button's work runs under: one click is one step. While a
// step runs no other starts; its driver calls are made on the driver thread
// while the window keeps its events going, input dropped; a step running
// longer than kBusyAfter shows the window busy until it ends.
//
// Closing the window during a step lets the current call return, makes no
// further call (nor box) of that step, and then closes the window.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>

#include "drivercalls.h"
#include "window.h"

namespace fiscal {

class StepRunner final : public Window, public CallRoute {
public:
    // Time a step runs, boxes aside, before the window shows it busy.
    static constexpr std::chrono::milliseconds kBusyAfter{300};

    // While it lives, the calls `route` carries go through it: made on the
    // route's thread, the window kept alive while each one runs.
    StepRunner(DriverRoute &route, Window &window, EventPump &pump);
    ~StepRunner() override;
    StepRunner(const StepRunner &) = delete;
    StepRunner &operator=(const StepRunner &) = delete;

    // Runs one click's work as a step, a driver fault ending it in the
    // fault box. Dropped when a step is already running.
    void step(const std::function<void()> &work);
    bool stepping() const { return m_stepping; }

    // The user asks to close the window. True: it may close now. False: a
    // step is running; it ends after its current call and then the window
    // is closed.
    bool closeAsked();

    // CallRoute.
    void route(const std::function<void()> &call) override;

    // Window: what the view sees, with the boxes kept clear of the busy look.
    std::optional<std::string> fieldText(std::string_view name) const override;
    void setVisible(std::string_view name, bool visible) override;
    void select(std::string_view name, int item) override;
    void showMessage(std::string_view text) override;
    void showFault(std::string_view text) override;
    void busy() override;
    void idle() override;

private:
    struct Ended {};  // the step stops where it is: the window is closing

    void box(const std::function<void()> &show);
    void waitFor(const std::atomic<bool> &done);

    DriverRoute &m_route;
    DriverThread &m_thread;
    Window &m_window;
    EventPump &m_pump;
    bool m_stepping = false;
    bool m_closing = false;
    bool m_busy = false;
    std::chrono::steady_clock::time_point m_busyClock;
};

}  // namespace fiscal

namespace fiscal {

// What a designed button's click runs: its handler on `handlers`, as one
// step; empty when the button has none.
template <class Handlers>
std::function<void()> stepOf(StepRunner &steps, Handlers &handlers, void (Handlers::*click)())
{
    if (click == nullptr)
        return {};
    return [&steps, &handlers, click] { steps.step([&handlers, click] { (handlers.*click)(); }); };
}

}  // namespace fiscal
