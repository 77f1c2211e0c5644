#include "appendfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vprinter {

AppendFile::~AppendFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string AppendFile::open(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    m_fd = fd;
    return {};
}

void AppendFile::appendLine(std::string_view line)
{
    if (m_fd < 0)
        return;
    std::string data(line);
    data += '\n';
    const char *at = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        at += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace vprinter
