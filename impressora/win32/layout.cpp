#include "layout.h"

namespace viewer::win32 {

RECT Layout::placed(const look::Place &place, SIZE growth) const
{
    const look::Anchors &a = place.anchors;
    int x = scaled(place.rect.x), y = scaled(place.rect.y);
    int width = scaled(place.rect.width), height = scaled(place.rect.height);
    // Kept to the right or bottom edge only: moves with it; to both: grows.
    if (a.right)
        (a.left ? width : x) += growth.cx;
    if (a.bottom)
        (a.top ? height : y) += growth.cy;
    return {x, y, x + width, y + height};
}

}  // namespace viewer::win32
