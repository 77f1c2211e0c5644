// The system's change notifications for the folders of followed files, for
// a loop to sleep on until one of them changes: an inotify descriptor on
// Linux, a change-notification handle per folder on Windows, both kept
// inside; the loop waits through wait() or waitOrMessage(). When the file
// system does not notify, `notifies()` is false and the loop reads on a
// timer instead.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace fiscal::os {

class ChangeWatch {
public:
    explicit ChangeWatch(const std::vector<std::string> &files);
    ~ChangeWatch();
    ChangeWatch(const ChangeWatch &) = delete;
    ChangeWatch &operator=(const ChangeWatch &) = delete;

    bool notifies() const;
    // The folders watched, each once however spelled; none when it does
    // not notify.
    std::size_t folders() const;

    enum class Woke { Change, Message, Timeout };
    static constexpr long kNoEnd = -1;
    // Sleeps until a watched folder changes, or `milliseconds` pass (kNoEnd:
    // no end; when nothing notifies, only the time ends it). A change is
    // taken before it returns, so the next wait sleeps until the next one.
    Woke wait(long milliseconds);
    // The same, woken also by a message or input for this thread's windows
    // (Message); a POSIX thread has no such queue: as wait().
    Woke waitOrMessage(long milliseconds);

    // For a toolkit's own loop that watches descriptors (Qt's socket
    // notifier): readable while a change is untaken, -1 when there is none
    // (nothing notifies, or Windows, whose loops use waitOrMessage()).
    int descriptor() const;
    // After descriptor() was readable: takes the changes.
    void drain();

private:
    struct Watched;
    std::unique_ptr<Watched> m_watched;
};

}  // namespace fiscal::os

// The printer window's name for it.
namespace impressora {
using fiscal::os::ChangeWatch;
}  // namespace impressora
