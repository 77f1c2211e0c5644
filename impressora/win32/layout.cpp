#include "layout.h"

namespace viewer::win32 {

RECT Layout::placed(const look::Place &place, SIZE growth) const
{
    const design::Rect &d = place.rect;
    const look::Place scaledPlace{{scaled(d.x), scaled(d.y), scaled(d.width), scaled(d.height)},
                                  place.anchors};
    const design::Rect r = look::placed(scaledPlace, {int(growth.cx), int(growth.cy)});
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

}  // namespace viewer::win32
