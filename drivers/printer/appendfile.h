// A file that every line is appended to at once, with one write on an
// append-only descriptor, so nothing sits in a buffer if the host dies.
#pragma once

#include <string>
#include <string_view>

namespace vprinter {

class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile &) = delete;
    AppendFile &operator=(const AppendFile &) = delete;

    // Opens (creating) `path`; on failure returns the reason and stays closed.
    std::string open(const std::string &path);
    bool isOpen() const { return m_fd >= 0; }
    // Appends `line` and a newline.
    void appendLine(std::string_view line);

private:
    int m_fd = -1;
};

}  // namespace vprinter
