// The platform's change notifications for the folders of the followed
// files, for a window layer to wait on: an inotify descriptor on Linux, a
// change-notification handle per folder on Windows. When the file system
// does not notify, `notifies()` is false and the window reads on a timer.
#pragma once

#include <string>
#include <vector>

namespace viewer {

class ChangeWatch {
public:
    explicit ChangeWatch(const std::vector<std::string> &files);
    ~ChangeWatch();
    ChangeWatch(const ChangeWatch &) = delete;
    ChangeWatch &operator=(const ChangeWatch &) = delete;

    bool notifies() const;
    // For a program with no event loop: blocks until a watched folder
    // changes (its events then taken, the watch armed again) or
    // `milliseconds` pass. False on the time limit, and at once when
    // nothing notifies.
    bool waitForChange(long milliseconds);
#ifdef _WIN32
    // One handle per watched folder, for MsgWaitForMultipleObjects.
    const std::vector<void *> &handles() const { return m_handles; }
    // After a handle was signalled: arms it again.
    void rearm(void *handle);
#else
    int descriptor() const { return m_fd; }
    // After the descriptor was readable: takes its events.
    void drain();
#endif

private:
#ifdef _WIN32
    std::vector<void *> m_handles;
#else
    int m_fd = -1;
#endif
};

}  // namespace viewer
