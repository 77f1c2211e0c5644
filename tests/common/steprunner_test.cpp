// The step rule without any toolkit: a fake window and a fake event loop
// whose turn during a driver call plays what the user does meanwhile.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "driverfault.h"
#include "steprunner.h"

namespace {

using fiscal::StepRunner;

class FakeWindow final : public fiscal::Window {
public:
    std::optional<std::string> fieldText(std::string_view) const override { return "text"; }
    void setVisible(std::string_view, bool) override {}
    void select(std::string_view, int) override {}
    void showMessage(std::string_view text) override
    {
        boxes.emplace_back(text);
        if (auto user = std::exchange(whileBoxOpen, {}))
            user();
    }
    void showFault(std::string_view text) override { faults.emplace_back(text); }
    void busy() override { ++busyShown; }
    void idle() override { ++idleShown; }

    std::vector<std::string> boxes, faults;
    std::function<void()> whileBoxOpen;
    int busyShown = 0, idleShown = 0;
};

// Its first turn during a call runs what the user does; every turn then
// waits for the call to wake it.
class FakePump final : public fiscal::EventPump {
public:
    void pump(std::chrono::milliseconds timeout) override
    {
        if (auto user = std::exchange(duringCall, {}))
            user();
        std::unique_lock lock(m_mutex);
        if (timeout.count() < 0)
            m_woken.wait(lock, [this] { return m_wake; });
        else
            m_woken.wait_for(lock, timeout, [this] { return m_wake; });
        m_wake = false;
    }
    void wake() override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_wake = true;
        }
        m_woken.notify_all();
    }
    void closeLater() override { ++closes; }

    std::function<void()> duringCall;
    int closes = 0;

private:
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_wake = false;
};

class Steps : public ::testing::Test {
protected:
    // A driver call as the binding makes it, logged with the thread it ran on.
    void call(const std::string &name)
    {
        steps.route([&] {
            if (name == holdAt)
                hold();
            calls.push_back(name);
            threads.push_back(std::this_thread::get_id());
            if (name == faultAt)
                throw fiscal::DriverFault("fault in " + name);
        });
    }

    fiscal::DriverThread thread;
    fiscal::DriverRoute route{thread};
    FakeWindow window;
    FakePump pump;
    StepRunner steps{route, window, pump};
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    std::string faultAt;
    // The call named holdAt runs `hold` first, on the driver thread.
    std::string holdAt;
    std::function<void()> hold;
};

TEST_F(Steps, EveryCallOfAStepRunsOnTheDriverThread)
{
    steps.step([&] {
        call("first");
        call("second");
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>{thread.id(), thread.id()}));
}

TEST_F(Steps, AClickDuringACallStartsNothing)
{
    pump.duringCall = [&] { steps.step([&] { call("other step"); }); };
    steps.step([&] {
        call("first");
        call("second");
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    steps.step([&] { call("next step"); });
    EXPECT_EQ(calls.back(), "next step") << "after the step the window takes clicks again";
}

TEST_F(Steps, AQuickStepNeverLooksBusy)
{
    steps.step([&] { call("quick"); });
    EXPECT_EQ(window.busyShown, 0);
    EXPECT_EQ(window.idleShown, 0);
}

TEST_F(Steps, AFaultEndsTheStepAtItsCallInTheFaultBox)
{
    faultAt = "first";
    steps.step([&] {
        call("first");
        call("second");
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(window.faults, (std::vector<std::string>{"fault in first."}));
    EXPECT_FALSE(steps.stepping());
}

struct CloseCase {
    const char *name;
    bool duringCall;  // else while the step's box is open
    std::vector<std::string> calls;
    std::vector<std::string> boxes;
    friend void PrintTo(const CloseCase &c, std::ostream *os) { *os << c.name; }
};

const CloseCase kCloses[] = {
    {"during_a_call", true, {"first"}, {}},
    {"while_a_box_is_open", false, {"first"}, {"shown"}},
};

class Closing : public Steps, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, TheCurrentCallEndsNoFurtherCallOrBoxIsMadeThenTheWindowCloses)
{
    bool closedAtOnce = true;
    std::promise<void> asked;
    auto ask = [&] {
        closedAtOnce = steps.closeAsked();
        asked.set_value();
    };
    if (GetParam().duringCall) {
        pump.duringCall = ask;
        // The first call lasts until the user has asked: else it may end
        // before the window's first turn and no turn comes during it.
        holdAt = "first";
        hold = [future = asked.get_future().share()] { future.wait(); };
    } else {
        window.whileBoxOpen = ask;
    }
    steps.step([&] {
        call("first");
        steps.showMessage("shown");
        call("second");
        steps.showMessage("after");
    });
    EXPECT_FALSE(closedAtOnce);
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_EQ(window.boxes, GetParam().boxes);
    EXPECT_EQ(pump.closes, 1);
    EXPECT_TRUE(steps.closeAsked()) << "no step running: it closes at once";
}

INSTANTIATE_TEST_SUITE_P(Steps, Closing, ::testing::ValuesIn(kCloses),
                         [](const auto &info) { return std::string(info.param.name); });

// A route carries calls through the steps of the window built over it, and
// only that route: a window closing ends its own step's calls, while a route
// no window is built over, and this one once its window is gone, makes them
// straight on the driver thread.
TEST(DriverRoute, GoesThroughTheStepsOfItsOwnWindowOnlyWhileTheyLive)
{
    fiscal::DriverThread thread;
    fiscal::DriverRoute windowed{thread};
    fiscal::DriverRoute plain{thread};
    std::vector<std::string> made;
    std::vector<std::thread::id> threads;
    const auto call = [&](const char *name) {
        return [&, name] {
            made.emplace_back(name);
            threads.push_back(std::this_thread::get_id());
        };
    };
    {
        FakeWindow window;
        FakePump pump;
        StepRunner steps{windowed, window, pump};
        steps.step([&] {
            EXPECT_FALSE(steps.closeAsked());
            plain.route(call("plain"));
            windowed.route(call("windowed while closing"));
        });
        EXPECT_EQ(pump.closes, 1);
    }
    windowed.route(call("windowed after"));
    EXPECT_EQ(made, (std::vector<std::string>{"plain", "windowed after"}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>{thread.id(), thread.id()}));
}

}  // namespace
