// The one thread that makes every driver call for the program's whole
// life. Vendor drivers are not thread-safe and some tie themselves to the
// thread that connected, so no call may come from anywhere else.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace fiscal {

class DriverThread {
public:
    DriverThread();
    // Runs what was handed over, then ends the thread.
    ~DriverThread();
    DriverThread(const DriverThread &) = delete;
    DriverThread &operator=(const DriverThread &) = delete;

    // Queues `job` to run on the thread; returns at once. Jobs run one at a
    // time, in the order handed over.
    void post(std::function<void()> job);
    // Runs `job` on the thread and returns when it has run; an exception it
    // throws comes back here.
    void run(const std::function<void()> &job);

    std::thread::id id() const { return m_thread.get_id(); }

private:
    void serve();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace fiscal
