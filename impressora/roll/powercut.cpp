#include "powercut.h"

namespace viewer {

PowerCutMark powerCutMark(const RollLayout &layout, std::size_t linesBefore)
{
    // The last pixel row of the line before: its spacing, under its ink.
    const std::int64_t rule = linesBefore == 0
                                  ? layout.lineTop(0) - 1
                                  : layout.lineTop(linesBefore - 1) + layout.metrics().lineHeight - 1;
    return {rule, rule + 1};
}

}  // namespace viewer
