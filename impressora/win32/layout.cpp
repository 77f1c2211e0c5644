/*
 * Scales the place to pixels before applying the growth, which is already in pixels, and returns
 * right and bottom edges, not sizes.
 */
#include "layout.h"

namespace impressora::win32 {

RECT Layout::placed(const design::Place &place, SIZE growth) const
{
    const design::Rect &d = place.rect;
    const design::Place scaledPlace{{scaled(d.x), scaled(d.y), scaled(d.width), scaled(d.height)},
                                  place.anchors};
    const design::Rect r = design::placed(scaledPlace, {int(growth.cx), int(growth.cy)});
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

}  // namespace impressora::win32
