// Where the mark of a power cut stands on the roll: a rule just below the
// last line printed before it, its words beneath the rule.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rolllayout.h"

namespace viewer {

struct PowerCutMark {
    std::int64_t rule;       // the rule's pixel row
    std::int64_t textTop;    // the words' row, one line high
};

// `linesBefore`: the tape lines printed before the power went (as
// PrinterView::powerCuts gives them); 0 puts it above the first line.
PowerCutMark powerCutMark(const RollLayout &layout, std::size_t linesBefore);

}  // namespace viewer
