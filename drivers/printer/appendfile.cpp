/*
 * Appends lines to a file through a raw descriptor, with no buffer of its own. Two sets of small
 * wrappers, chosen at compile time, hide the platform's calls from the class. open has to succeed
 * before appendLine has an effect; until then lines are dropped.
 */
#include "appendfile.h"

#include <fcntl.h>
#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

namespace vprinter {
namespace {

#if defined(_WIN32)
// The C runtime's twins of the POSIX calls; binary, so the tape's bytes are
// written as they are (UTF-8, "\n" line ends) on both systems.
int openForAppend(const char *path)
{
    return ::_open(path, _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
}
long writeSome(int fd, const char *data, std::size_t size)
{
    return ::_write(fd, data, static_cast<unsigned>(size));
}
void closeFile(int fd) { ::_close(fd); }
#else
int openForAppend(const char *path)
{
    return ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}
long writeSome(int fd, const char *data, std::size_t size) { return ::write(fd, data, size); }
void closeFile(int fd) { ::close(fd); }
#endif

}  // namespace

AppendFile::~AppendFile()
{
    if (m_fd >= 0)
        closeFile(m_fd);
}

std::string AppendFile::open(const std::string &path)
{
    const int fd = openForAppend(path.c_str());
    if (fd < 0)
        return std::strerror(errno);
    m_fd = fd;
    return {};
}

void AppendFile::appendLine(std::string_view line)
{
    if (m_fd < 0)
        return;
    // The newline joins the text first, so that both normally go out in a single write.
    std::string data(line);
    data += '\n';
    const char *at = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const long written = writeSome(m_fd, at, left);
        // Interrupted before a byte was written: the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        // Other errors, or no progress, give up on the rest of the line without telling the
        // caller.
        if (written <= 0)
            return;
        // A write may take only part of the data; the next round goes on after it.
        at += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace vprinter
