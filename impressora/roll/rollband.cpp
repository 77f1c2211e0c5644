/*
 * Gathers what rows [top, bottom) of the roll show, turning the layout's roll rows into the band's
 * own by taking `top` off each. Pieces and lines are walked from the first line in reach and the
 * walk stops at the first one below the band, so a long roll costs about what is in view. Cuts are
 * each placed by powerCutMark and then tested, since a mark's height depends on whether its words
 * found room.
 */
#include "rollband.h"

#include <algorithm>

namespace impressora {

PaperTone RollMarks::toneOf(std::size_t line) const
{
    if (selected == line)
        return PaperTone::Selected;
    // The subtraction comes after the >= test so it cannot wrap, and it avoids markedFirst +
    // markedCount, which could overflow.
    if (line >= markedFirst && line - markedFirst < markedCount)
        return PaperTone::Marked;
    return PaperTone::Plain;
}

namespace {

// The document a cut's mark stands in: that of the last line printed
// before it, or the first one's when nothing was.
std::size_t documentOfCut(const Tape &tape, const RollLayout &layout, std::size_t linesBefore)
{
    if (linesBefore == 0 || linesBefore > tape.lineCount())
        return 0;
    return layout.documentOf(linesBefore - 1);
}

}  // namespace

RollBand rollBand(const Tape &tape, const RollLayout &layout, const RollMarks &marks, const RollText &text,
                  std::int64_t top, std::int64_t bottom, std::size_t firstDocument, std::size_t lastDocument)
{
    RollBand band;
    if (tape.lineCount() == 0) {
        band.empty = true;
        return band;
    }
    if (bottom <= top)
        return band;
    // The tape has lines here, so there is at least one document and the - 1 cannot wrap; the
    // default SIZE_MAX becomes the last document.
    lastDocument = std::min(lastDocument, layout.documentCount() - 1);
    const std::int64_t lineHeight = layout.metrics().lineHeight;

    const std::size_t firstLine = layout.firstLineFrom(top);
    // The piece before the first line's may still show its foot.
    const std::size_t firstLineDocument =
        firstLine < tape.lineCount() ? layout.documentOf(firstLine) : layout.documentCount() - 1;
    // One document back, except at document 0, where the subtraction would wrap.
    const std::size_t fromDocument = std::max(firstDocument, firstLineDocument - (firstLineDocument > 0));
    for (std::size_t d = fromDocument; d <= lastDocument; ++d) {
        const RollLayout::Piece piece = layout.piece(d);
        if (piece.top >= bottom)
            break;
        if (piece.bottom > top)
            band.pieces.push_back({piece.top - top, piece.bottom - top});
    }

    for (std::size_t line = firstLine; line < tape.lineCount(); ++line) {
        const std::size_t document = layout.documentOf(line);
        if (document < firstDocument)
            continue;
        const std::int64_t y = layout.lineTop(line);
        // Documents and tops both grow with the line number, so no later line can be in the band.
        if (document > lastDocument || y >= bottom)
            break;
        band.lines.push_back({y - top, shownLine(tape.line(line), text.columns), marks.toneOf(line)});
    }

    for (const std::size_t cut : marks.powerCuts) {
        const std::size_t document = documentOfCut(tape, layout, cut);
        if (document < firstDocument || document > lastDocument)
            continue;
        PowerCutMark mark = powerCutMark(tape, layout, cut, text.powerCutWords, text.columns);
        // The roll rows the mark covers, end left out: the rule alone is one row, and words widen
        // it by a line's height above or below.
        std::int64_t from = mark.rule, to = mark.rule + 1;
        if (mark.textTop) {
            from = std::min(from, *mark.textTop);
            to = std::max(to, *mark.textTop + lineHeight);
        }
        if (to <= top || from >= bottom)
            continue;
        mark.rule -= top;
        if (mark.textTop)
            *mark.textTop -= top;
        band.cuts.push_back(mark);
    }
    return band;
}

int stripLeft(int viewWidth, int stripWidth)
{
    return std::max(0, (viewWidth - stripWidth) / 2);
}

}  // namespace impressora
