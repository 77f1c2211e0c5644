/*
 * Runs one click's work at a time and keeps the window responsive during its driver calls. While
 * the runner lives, the DriverRoute sends calls to route, which posts them to the driver thread
 * and pumps window events until done is set. Closing is only noted in m_closing; route and box
 * then throw Ended to unwind the work, and step closes the window.
 */
#include "steprunner.h"

#include <exception>

namespace fiscal {

using Clock = std::chrono::steady_clock;

StepRunner::StepRunner(DriverRoute &route, Window &window, EventPump &pump)
    : m_route(route), m_thread(route.thread()), m_window(window), m_pump(pump)
{
    m_route.waitThrough(this);
}

StepRunner::~StepRunner()
{
    // Another runner may have taken the route since; its registration must stay.
    if (m_route.waitingThrough() == this)
        m_route.waitThrough(nullptr);
}

void StepRunner::step(const std::function<void()> &work)
{
    if (m_stepping)
        return;
    m_stepping = true;
    m_busyClock = Clock::now();
    try {
        // The fault is shown through this object's own box, so an Ended thrown there also reaches
        // the catch below.
        reportingFaults(*this, work);
    } catch (const Ended &) {
    } catch (...) {
        idle();
        m_stepping = false;
        throw;
    }
    idle();
    // Cleared before closeLater, so that closeAsked answers true when the close arrives.
    m_stepping = false;
    if (m_closing)
        m_pump.closeLater();
}

bool StepRunner::closeAsked()
{
    if (!m_stepping)
        return true;
    m_closing = true;
    return false;
}

void StepRunner::route(const std::function<void()> &call)
{
    // Outside a step (at start, or from a test) nothing waits on the window.
    if (!m_stepping) {
        m_thread.run(call);
        return;
    }
    if (m_closing)
        throw Ended{};
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    m_thread.post([&, this] {
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }
        done.store(true);
        // Only members from here on: the waiting frame may be gone.
        m_pump.wake();
    });
    waitFor(done);
    // Checked before the failure, so a fault from the last call shows no box while closing.
    if (m_closing)
        throw Ended{};
    if (failure)
        std::rethrow_exception(failure);
}

void StepRunner::waitFor(const std::atomic<bool> &done)
{
    // The pump can return on a wake or a timeout, so only the flag decides.
    while (!done.load()) {
        if (m_busy) {
            m_pump.pump(std::chrono::milliseconds(-1));
            continue;
        }
        // Rounded up: 0.4 ms left becomes 1, where truncating to 0 would show busy early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            m_busyClock + kBusyAfter - Clock::now());
        if (left.count() <= 0) {
            m_busy = true;
            m_window.busy();
            continue;
        }
        m_pump.pump(left);
    }
}

void StepRunner::box(const std::function<void()> &show)
{
    if (m_closing)
        throw Ended{};
    // The user reads a box at leisure: neither the box nor the window
    // behind it is busy, and that time does not count towards busy.
    idle();
    show();
    // The 300 ms start afresh once the box is closed.
    m_busyClock = Clock::now();
    // The close may have been asked while the box was open.
    if (m_closing)
        throw Ended{};
}

std::optional<std::string> StepRunner::fieldText(std::string_view name) const
{
    return m_window.fieldText(name);
}

void StepRunner::setVisible(std::string_view name, bool visible)
{
    m_window.setVisible(name, visible);
}

void StepRunner::select(std::string_view name, int item)
{
    m_window.select(name, item);
}

void StepRunner::showMessage(std::string_view text)
{
    box([&] { m_window.showMessage(text); });
}

void StepRunner::showFault(std::string_view text)
{
    box([&] { m_window.showFault(text); });
}

void StepRunner::busy()
{
    if (!m_busy) {
        m_busy = true;
        m_window.busy();
    }
}

void StepRunner::idle()
{
    if (m_busy) {
        m_busy = false;
        m_window.idle();
    }
}

}  // namespace fiscal
