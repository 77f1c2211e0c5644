// Where the mark of a power cut stands on the roll: a rule just below the
// last line printed before it, and its words where the paper has room for
// them without covering a printed character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "rolllayout.h"
#include "tape.h"

namespace impressora {

struct PowerCutMark {
    std::int64_t rule = 0;  // the rule's pixel row
    // The words' row (one line high) and first column: beneath the rule
    // where the document's piece of paper ends there, else on the blank
    // right end of the last line printed; none when neither has room.
    std::optional<std::int64_t> textTop;
    std::size_t textColumn = 0;
};

// `linesBefore`: the tape lines printed before the power went (as
// Session::powerCuts gives them); 0 puts the rule above the first line.
// `words`: the words (UTF-8), a blank column kept either side of them;
// `columns`: the paper's.
PowerCutMark powerCutMark(const Tape &tape, const RollLayout &layout, std::size_t linesBefore,
                          std::string_view words, std::size_t columns);
// The columns `text` takes on the paper, its blanks at the end left out.
std::size_t paperColumns(std::string_view text);

}  // namespace impressora
