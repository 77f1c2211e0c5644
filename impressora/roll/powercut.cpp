/*
 * Places a power cut's mark: the rule on the last pixel row of the last line printed, and the
 * words under it, beside that line or nowhere, by the room in characters.
 */
#include "powercut.h"

namespace impressora {

std::size_t paperColumns(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::size_t columns = 0;
    for (const char c : text)
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // one a character
    return columns;
}

PowerCutMark powerCutMark(const Tape &tape, const RollLayout &layout, std::size_t linesBefore,
                          std::string_view text, std::size_t columns)
{
    // The 2 are the blanks either side: words of 10 characters need 12 columns, which on 48-column
    // paper start at (48 - 12) / 2 = 18.
    const std::size_t words = paperColumns(text) + 2;
    PowerCutMark mark;
    const int height = layout.metrics().lineHeight;
    if (linesBefore == 0 || linesBefore > tape.lineCount()) {
        // Nothing printed before the cut, or a count past the tape's end: the rule goes just above
        // the first line, without words.
        mark.rule = tape.lineCount() > 0 ? layout.lineTop(0) - 1 : 0;
        return mark;
    }
    const std::size_t last = linesBefore - 1;
    // The last pixel row of that line: its spacing, under its ink.
    mark.rule = layout.lineTop(last) + height - 1;
    const bool pieceEnds =
        linesBefore == tape.lineCount() || layout.documentOf(linesBefore) != layout.documentOf(last);
    if (pieceEnds && words <= columns) {
        mark.textTop = mark.rule + 1;
        mark.textColumn = (columns - words) / 2;
    } else if (paperColumns(tape.line(last)) + words <= columns) {
        mark.textTop = layout.lineTop(last);
        mark.textColumn = columns - words;
    }
    return mark;
}

}  // namespace impressora
