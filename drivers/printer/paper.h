// Where the printer's lines go, and how a 48-column line is laid out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// The bytes of the tape file some lines took: [first, last).
struct TapeRange {
    std::uint64_t first = 0, last = 0;
};

// The paper-tape file: each line goes out as UTF-8 the moment it is printed.
// It keeps where the lines printed since the last takePrinted() went, so a
// call's journal line can say which lines it printed.
class TapeFile final : public Paper {
public:
    explicit TapeFile(fiscal::os::AppendFile &file) : m_file(file) {}
    void printLine(std::string_view line) override;
    std::optional<TapeRange> takePrinted() { return std::exchange(m_printed, std::nullopt); }

private:
    fiscal::os::AppendFile &m_file;
    std::optional<TapeRange> m_printed;
};

// Line layout helpers. Control bytes print as spaces; long texts wrap.
std::vector<std::string> wrap(std::string_view text);
std::string centred(std::string_view text);
// `left` and `right` on one line, `right` flush with the last column.
std::string spread(std::string_view left, std::string_view right);

}  // namespace vprinter
