// The paper tape as the window shows it: the tape file's lines (UTF-8, as
// the printer wrote them) split into documents in print order (a coupon,
// an X or Z report, a linked receipt, a header, ...). Held as blocks of
// text of a megabyte, whole lines each, with an index of line starts: no
// object per line, and no block copied again as the tape grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

struct Document {
    std::size_t firstLine = 0;
    std::size_t lineCount = 0;
    std::string title;  // e.g. "Cupom fiscal COO 000012", "Redução Z", "Comprovante vinculado"
};

class Tape {
public:
    void clear();
    // Whole lines, line ends included, as the follower hands them.
    void append(std::string_view lines);

    std::size_t lineCount() const;
    std::string_view line(std::size_t index) const;  // without its line end
    // The byte offset in the tape file where line `index` starts.
    std::uint64_t offsetOfLine(std::size_t index) const;
    // The line that holds byte `offset` of the tape file, or lineCount().
    std::size_t lineAtOffset(std::uint64_t offset) const;

    std::size_t documentCount() const;
    const Document &document(std::size_t index) const;
    std::size_t documentOfLine(std::size_t line) const;

    // A document (or all, from `first` to `last` line) as text, UTF-8.
    std::string text(std::size_t firstLine, std::size_t lineCount) const;

private:
    // Puts line `index`, just appended, into its document.
    void place(std::size_t index);

    std::size_t blockOf(std::size_t line) const;
    std::size_t endOfBlock(std::size_t block) const;  // the line after its last

    std::vector<std::string> m_blocks;
    std::vector<std::size_t> m_blockFirstLine;
    std::vector<std::uint64_t> m_blockOffset;  // in the tape file
    std::deque<std::uint32_t> m_starts;        // each line's, in its block
    std::uint64_t m_size = 0;                  // bytes appended
    std::deque<Document> m_documents;
    bool m_open = false;       // the last document has not printed its closing rule
    bool m_lastLoose = false;  // the last piece printed between documents
};

}  // namespace viewer
