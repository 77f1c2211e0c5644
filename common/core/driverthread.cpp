/*
 * A single worker takes jobs from a queue shared under m_mutex, with m_wake signalling new work or
 * the stop. post only queues, while run queues and then waits on a future that carries the job's
 * exception back.
 */
#include "driverthread.h"

#include <exception>
#include <future>

namespace fiscal {

DriverThread::DriverThread() : m_thread([this] { serve(); }) {}

DriverThread::~DriverThread()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void DriverThread::post(std::function<void()> job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void DriverThread::run(const std::function<void()> &job)
{
    // Waiting here on the worker itself would never end, since the job could only run after this
    // one returned.
    if (std::this_thread::get_id() == id()) {
        job();
        return;
    }
    std::promise<void> finished;
    post([&] {
        try {
            job();
            finished.set_value();
        } catch (...) {
            finished.set_exception(std::current_exception());
        }
    });
    finished.get_future().get();
}

void DriverThread::serve()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // An empty queue after the wait means stopping, so jobs still queued at destruction
            // run first.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Called unlocked, so a job may post another.
        job();
    }
}

}  // namespace fiscal
