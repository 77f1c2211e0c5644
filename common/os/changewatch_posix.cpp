#include "changewatch.h"

#include <cerrno>
#include <cstdint>
#include <set>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "paths.h"

namespace fiscal::os {

struct ChangeWatch::Watched {
    int fd = -1;
    std::size_t folders = 0;
};

ChangeWatch::ChangeWatch(const std::vector<std::string> &files) : m_watched(new Watched)
{
    std::set<std::string> folders;
    for (const std::string &file : files)
        if (!file.empty())
            folders.insert(folderOf(file));
    if (folders.empty())
        return;
    int &fd = m_watched->fd;
    fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return;
    // The folders, not the files: a file made later, renamed over or made
    // again is seen by its name there.
    constexpr std::uint32_t kEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                      IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF |
                                      IN_MOVE_SELF;
    for (const std::string &folder : folders)
        if (::inotify_add_watch(fd, folder.c_str(), kEvents) < 0) {
            // A folder not there, or a file system that does not tell:
            // the loop reads on a timer instead.
            ::close(fd);
            fd = -1;
            return;
        }
    m_watched->folders = folders.size();
}

ChangeWatch::~ChangeWatch()
{
    if (m_watched->fd >= 0)
        ::close(m_watched->fd);
}

bool ChangeWatch::notifies() const { return m_watched->fd >= 0; }

std::size_t ChangeWatch::folders() const { return notifies() ? m_watched->folders : 0; }

ChangeWatch::Woke ChangeWatch::wait(long milliseconds)
{
    // Without a descriptor poll only sleeps, as a timer would.
    pollfd waiting{m_watched->fd, POLLIN, 0};
    const int timeout = milliseconds < 0 ? -1 : static_cast<int>(milliseconds);
    int ready = 0;
    do
        ready = ::poll(&waiting, m_watched->fd >= 0 ? 1 : 0, timeout);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return Woke::Timeout;
    drain();
    return Woke::Change;
}

ChangeWatch::Woke ChangeWatch::waitOrMessage(long milliseconds) { return wait(milliseconds); }

int ChangeWatch::descriptor() const { return m_watched->fd; }

void ChangeWatch::drain()
{
    if (m_watched->fd < 0)
        return;
    alignas(inotify_event) char buffer[16384];
    while (::read(m_watched->fd, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace fiscal::os
