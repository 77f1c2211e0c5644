// What a band of the roll shows, as a list a painter paints in order: the
// pieces of paper, then each line on its background, then the power cuts'
// marks. Rows are the band's own (0 its top); the painter adds where the
// strip stands across.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "powercut.h"
#include "rolllayout.h"
#include "tape.h"

namespace impressora {

// A line's background on the paper.
enum class PaperTone { Plain, Marked, Selected };

// What is marked on the roll besides its lines.
struct RollMarks {
    std::optional<std::size_t> selected;
    std::size_t markedFirst = 0, markedCount = 0;
    std::vector<std::size_t> powerCuts;  // the lines printed before each cut
    PaperTone toneOf(std::size_t line) const;
};

// The paper's width and the cut's words, as the design gives them.
struct RollText {
    std::size_t columns = 0;
    std::string_view powerCutWords;
};

struct RollBand {
    bool empty = false;  // no line printed: the desk and its note alone
    struct Piece {
        std::int64_t top, bottom;
    };
    struct Line {
        std::int64_t top;  // its row, one line high
        std::string text;  // as shownLine gives it
        PaperTone tone;
    };
    std::vector<Piece> pieces;
    std::vector<Line> lines;
    std::vector<PowerCutMark> cuts;
};

// Rows [top, bottom) of the roll; only documents [firstDocument,
// lastDocument] (a saved document or roll) are in it.
RollBand rollBand(const Tape &tape, const RollLayout &layout, const RollMarks &marks, const RollText &text,
                  std::int64_t top, std::int64_t bottom, std::size_t firstDocument = 0,
                  std::size_t lastDocument = SIZE_MAX);

// The strip's left edge in a view `viewWidth` wide: in the middle, or at
// the left when the view is narrower.
int stripLeft(int viewWidth, int stripWidth);

}  // namespace impressora
