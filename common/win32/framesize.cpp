/*
 * Takes the larger of the designed outer size and what AdjustWindowRectEx says the contents need,
 * width and height separately.
 */
#include "framesize.h"

#include <algorithm>

namespace fiscal::win32 {

design::Size frameSize(design::Size designedOuter, design::Size content, DWORD style,
                       DWORD exStyle)
{
    RECT needed{0, 0, content.width, content.height};
    if (!AdjustWindowRectEx(&needed, style, FALSE, exStyle))
        return designedOuter;
    // Contents 400 wide in 8 pixel borders span -8 to 408, so 416: a designed 410 grows to 416, a
    // designed 430 stays.
    return {std::max<int>(designedOuter.width, needed.right - needed.left),
            std::max<int>(designedOuter.height, needed.bottom - needed.top)};
}

}  // namespace fiscal::win32
