// Where each line of the tape stands on the roll as the window draws it:
// every document a piece of white paper of its own, `margin` of paper above
// and below its lines, `gap` of desk before each piece. Pixel rows are
// 64-bit: a roll of a million lines is taller than an int's range allows
// some window systems.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tape.h"

namespace impressora {

// What the roll shows of a line. A printer's line is a few columns long;
// one longer than kShownLineBytes (a file that is not a tape, a driver that
// never ended a line) would cost its drawing time in proportion to all of
// it for a strip `columns` wide: it shows its start, cut at a character's
// start, and how long it was.
inline constexpr std::size_t kShownLineBytes = 1024;
std::string shownLine(std::string_view line, std::size_t columns);

struct RollMetrics {
    int lineHeight = 16;
    int margin = 12;  // paper above and below a document's lines
    int gap = 16;     // desk before each document
};

class RollLayout {
public:
    RollLayout(const Tape &tape, RollMetrics metrics) : m_tape(tape), m_metrics(metrics) {}

    std::int64_t height() const;
    // The top of line `line`'s row.
    std::int64_t lineTop(std::size_t line) const;
    // The line whose row holds pixel row `y`; none in a margin or a gap.
    std::optional<std::size_t> lineAt(std::int64_t y) const;
    // The first line whose row reaches down to `y` or below (lineCount() when none).
    std::size_t firstLineFrom(std::int64_t y) const;

    // A piece of paper: the document's top and bottom edges.
    struct Piece {
        std::size_t document;
        std::int64_t top, bottom;
    };
    Piece piece(std::size_t document) const;
    std::size_t documentCount() const;
    std::size_t documentOf(std::size_t line) const;

    const RollMetrics &metrics() const { return m_metrics; }

private:
    // The documents as the tape has them, or the whole tape as one when it
    // has lines and no documents.
    std::size_t firstLineOf(std::size_t document) const;
    std::size_t lineCountOf(std::size_t document) const;
    std::int64_t documentTop(std::size_t document) const;

    const Tape &m_tape;
    RollMetrics m_metrics;
};

}  // namespace impressora
