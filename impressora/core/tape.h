// The paper tape as the window shows it: the tape file's lines (UTF-8, as
// the printer wrote them) split into documents in print order (a coupon,
// an X or Z report, a linked receipt, a header, ...). Held as blocks of
// text of half a megabyte, whole lines each, with an index of line starts: no
// object per line, and no block copied again as the tape grows; the start
// of every 32nd line is kept, a line's own found from it. Told the
// tape file, it keeps only the newest block and a few recently used ones,
// and reads any other again from the file: a long tape is not held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "blocklist.h"

namespace impressora {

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
    // The tape file the appended lines come from, so that blocks let go can
    // be read from it again. Set before appending; clear() keeps it.
    void readLinesFrom(std::string tapePath);

    std::size_t lineCount() const;
    // Without its line end. Valid until the next call of a member of this
    // tape (it may let go of the block it points into). Empty when the file
    // no longer holds what was appended (cut or replaced since).
    std::string_view line(std::size_t index) const;
    // The byte offset in the tape file where line `index` starts.
    std::uint64_t offsetOfLine(std::size_t index) const;
    // The line that holds byte `offset` of the tape file, or lineCount().
    std::size_t lineAtOffset(std::uint64_t offset) const;

    std::size_t documentCount() const;
    Document document(std::size_t index) const;
    std::size_t documentOfLine(std::size_t line) const;

    // A document (or all, from `first` to `last` line) as text, UTF-8.
    std::string text(std::size_t firstLine, std::size_t lineCount) const;

private:
    // Puts line `index`, just appended as `text` (without its line end),
    // into its document.
    void place(std::size_t index, std::string_view text);
    // Where line `index` starts in `text`, its block's.
    std::size_t startIn(std::size_t block, std::size_t index, std::string_view text) const;
    // Where the line starting at `start` in `text` ends, its line end included.
    std::size_t endIn(std::size_t index, std::size_t start, std::string_view text) const;

    std::size_t blockOf(std::size_t line) const;
    std::size_t endOfBlock(std::size_t block) const;  // the line after its last
    std::uint64_t sizeOfBlock(std::size_t block) const;
    // Its text, held or read again; empty when the file did not match.
    std::string_view blockText(std::size_t block) const;
    // The block just filled: kept among the recently used, let go of later.
    void letGo(std::size_t block);
    bool wholeLines(std::size_t block, std::string_view text) const;
    // A block read again (or just let go), by when it was last used.
    struct Cached {
        std::size_t block = 0;
        std::string text;  // empty: the file no longer held it
        std::uint64_t used = 0;
    };
    Cached &freeSlot() const;  // an unused one, else the least recently used

    std::vector<std::string> m_blocks;  // held; a let-go one is empty
    // Each let-go block's lines all ended in '\n' (else a long line was
    // cut): so a block read again must, or the file changed meanwhile.
    std::vector<bool> m_blockWhole;
    std::vector<std::size_t> m_blockFirstLine;
    std::vector<std::uint64_t> m_blockOffset;  // in the tape file
    std::size_t m_lines = 0;
    fiscal::BlockList<std::uint32_t> m_marks;  // every 32nd line's start, in its block
    // Lines that were appended without a line end, by line, and their length.
    std::vector<std::pair<std::size_t, std::uint32_t>> m_unended;
    std::uint64_t m_size = 0;                  // bytes appended
    // A document in a few bytes: its title is one of the few a piece starts
    // with, and what its lines add to it ("COO 000012", "(cancelado)").
    struct Piece {
        std::uint32_t firstLineLow = 0;
        std::uint32_t lineCount = 0;
        std::uint32_t addedAt = 0;      // in m_added
        std::uint16_t addedLength = 0;
        std::uint8_t firstLineHigh = 0;
        std::uint8_t title = 0;         // index into the titles
        std::uint64_t firstLine() const { return std::uint64_t(firstLineHigh) << 32 | firstLineLow; }
    };
    std::string_view addedTo(const Piece &piece) const;
    void add(std::string_view text);  // to the newest piece's title
    fiscal::BlockList<Piece> m_documents;
    std::string m_added;  // what lines added to the titles, piece after piece
    bool m_open = false;       // the last document has not printed its closing rule
    bool m_lastLoose = false;  // the last piece printed between documents
    bool m_lastRule = false;   // the last line is a rule of '='
    std::string m_tapePath;    // where let-go blocks are read again, if set
    mutable std::vector<Cached> m_cache;
    std::string m_spare;  // a let-go block's memory, for the next block
    mutable std::uint64_t m_uses = 0;
};

}  // namespace impressora
