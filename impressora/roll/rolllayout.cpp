/*
 * Computes pixel positions from the tape's document and line counts at each question, storing no
 * table that could go stale when the tape grows. documentTop is the base: piece, lineTop and
 * height add to it, and firstLineFrom searches it the other way, from a row to a line. A tape with
 * lines but no documents is treated as a single document 0 throughout. shownLine stands apart and
 * cuts overlong lines for drawing.
 */
#include "rolllayout.h"

#include <algorithm>

namespace impressora {

namespace {

// "1 048 576": thousands apart, as the note says a long line's length.
std::string grouped(std::size_t number)
{
    std::string digits = std::to_string(number), text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes where the digits left are a multiple of three: 1048576 gets one with 6 left
        // and one with 3 left, giving 1 048 576.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ' ';
        text += digits[i];
    }
    return text;
}

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string shownLine(std::string_view line, std::size_t columns)
{
    if (line.size() <= kShownLineBytes)
        return std::string(line);
    const std::string note = "… (linha cortada: " + grouped(line.size()) + " bytes)";
    // The note in columns ("…" is one), and at least one character before it.
    std::size_t noteColumns = 0;
    for (const char byte : note)
        noteColumns += !continuesCharacter(byte);
    // For 5000 bytes the note takes 30 columns, so 48-column paper keeps 18 characters. Narrow
    // paper keeps one, and the test before the subtraction stops it wrapping.
    const std::size_t keep = columns > noteColumns + 1 ? columns - noteColumns : 1;
    std::size_t end = 0;
    for (std::size_t characters = 0; end < line.size(); ++end) {
        // Counts at a character's first byte and stops at the first byte of the one after the last
        // kept, so a UTF-8 sequence is not split.
        if (!continuesCharacter(line[end]) && characters++ == keep)
            break;
    }
    return std::string(line.substr(0, end)) + note;
}

std::size_t RollLayout::documentCount() const
{
    if (m_tape.documentCount() == 0)
        return m_tape.lineCount() == 0 ? 0 : 1;
    return m_tape.documentCount();
}

std::size_t RollLayout::firstLineOf(std::size_t document) const
{
    return m_tape.documentCount() == 0 ? 0 : m_tape.document(document).firstLine;
}

std::size_t RollLayout::lineCountOf(std::size_t document) const
{
    return m_tape.documentCount() == 0 ? m_tape.lineCount() : m_tape.document(document).lineCount;
}

std::size_t RollLayout::documentOf(std::size_t line) const
{
    return m_tape.documentCount() == 0 ? 0 : m_tape.documentOfLine(line);
}

// Each piece before a document adds its gap and two margins; each line
// before it, its height.
std::int64_t RollLayout::documentTop(std::size_t document) const
{
    const std::int64_t perPiece = m_metrics.gap + 2 * std::int64_t{m_metrics.margin};
    return m_metrics.gap + std::int64_t(document) * perPiece +
           std::int64_t(firstLineOf(document)) * m_metrics.lineHeight;
}

RollLayout::Piece RollLayout::piece(std::size_t document) const
{
    const std::int64_t top = documentTop(document);
    return {document, top,
            top + 2 * std::int64_t{m_metrics.margin} +
                std::int64_t(lineCountOf(document)) * m_metrics.lineHeight};
}

std::int64_t RollLayout::height() const
{
    const std::size_t documents = documentCount();
    if (documents == 0)
        return 0;
    return piece(documents - 1).bottom + m_metrics.gap;
}

std::int64_t RollLayout::lineTop(std::size_t line) const
{
    const std::size_t document = documentOf(line);
    return documentTop(document) + m_metrics.margin +
           std::int64_t(line - firstLineOf(document)) * m_metrics.lineHeight;
}

std::size_t RollLayout::firstLineFrom(std::int64_t y) const
{
    const std::size_t documents = documentCount();
    if (documents == 0)
        return m_tape.lineCount();
    // The last piece starting at or above y.
    std::size_t low = 0, high = documents;
    // Throughout, `low` starts at or above y, or is 0 when y is in the first gap, and `high`
    // starts below y or is the end.
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (documentTop(middle) <= y)
            low = middle;
        else
            high = middle;
    }
    const std::int64_t linesTop = documentTop(low) + m_metrics.margin;
    const std::size_t first = firstLineOf(low), count = lineCountOf(low);
    if (y < linesTop)
        return first;
    const std::int64_t into = (y - linesTop) / m_metrics.lineHeight;
    if (into < std::int64_t(count))
        return first + std::size_t(into);
    // y is in the margin under the last line, so the answer is the next document's first line, or
    // lineCount() at the end.
    return std::min(first + count, m_tape.lineCount());
}

std::optional<std::size_t> RollLayout::lineAt(std::int64_t y) const
{
    const std::size_t line = firstLineFrom(y);
    if (line >= m_tape.lineCount())
        return std::nullopt;
    const std::int64_t top = lineTop(line);
    // firstLineFrom gives the next line down when y is in a margin or a gap; that line's row does
    // not hold y.
    if (y < top || y >= top + m_metrics.lineHeight)
        return std::nullopt;
    return line;
}

}  // namespace impressora
