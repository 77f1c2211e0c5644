// Where the printer's lines go, and how a 48-column line is laid out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files.h"

namespace vprinter {

constexpr std::size_t kColumns = 48;

// Receives each printed line (Windows-1252, at most kColumns characters).
class Paper {
public:
    virtual ~Paper() = default;
    virtual void printLine(std::string_view line) = 0;
};

// Paper that prints nowhere.
class NoPaper final : public Paper {
public:
    void printLine(std::string_view) override {}
};

// The paper-tape file: each line goes out as UTF-8 the moment it is printed.
class TapeFile final : public Paper {
public:
    explicit TapeFile(fiscal::os::AppendFile &file) : m_file(file) {}
    void printLine(std::string_view line) override;

private:
    fiscal::os::AppendFile &m_file;
};

// Line layout helpers. Control bytes print as spaces; long texts wrap.
std::vector<std::string> wrap(std::string_view text);
std::string centred(std::string_view text);
// `left` and `right` on one line, `right` flush with the last column.
std::string spread(std::string_view left, std::string_view right);

}  // namespace vprinter
