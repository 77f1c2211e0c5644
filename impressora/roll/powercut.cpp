#include "powercut.h"

namespace viewer {

PowerCutMark powerCutMark(const RollLayout &layout, std::size_t linesBefore)
{
    const int height = layout.metrics().lineHeight;
    const std::int64_t rule =
        linesBefore == 0 ? layout.lineTop(0) - 2 : layout.lineTop(linesBefore - 1) + height + 1;
    return {rule, rule + 2};
}

}  // namespace viewer
