#include "changewatch.h"

#include <algorithm>
#include <set>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "paths.h"

namespace viewer {

ChangeWatch::ChangeWatch(const std::vector<std::string> &files)
{
    std::set<std::string> folders;
    for (const std::string &file : files)
        if (!file.empty())
            folders.insert(fiscal::os::folderOf(file));
    if (folders.empty())
        return;
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    // The folders, not the files: a file made later, renamed over or made
    // again is seen by its name there.
    constexpr std::uint32_t kEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                      IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF |
                                      IN_MOVE_SELF;
    for (const std::string &folder : folders)
        if (::inotify_add_watch(m_fd, folder.c_str(), kEvents) < 0) {
            // A folder not there, or a file system that does not tell:
            // the window reads on a timer instead.
            ::close(m_fd);
            m_fd = -1;
            return;
        }
}

ChangeWatch::~ChangeWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ChangeWatch::notifies() const { return m_fd >= 0; }

void ChangeWatch::drain()
{
    if (m_fd < 0)
        return;
    alignas(inotify_event) char buffer[16384];
    while (::read(m_fd, buffer, sizeof buffer) > 0) {
    }
}

bool ChangeWatch::waitForChange(long milliseconds)
{
    if (m_fd < 0)
        return false;
    pollfd ready{m_fd, POLLIN, 0};
    const int got = ::poll(&ready, 1, int(std::max(0L, milliseconds)));
    if (got <= 0)
        return false;
    drain();
    return true;
}

}  // namespace viewer
