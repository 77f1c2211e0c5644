// The outer size a designed top-level window is created with. The design's
// outer size was drawn for thin frames; where the system draws thicker ones
// the window grows just enough that its client area holds the contents.
#pragma once

#include <windows.h>

#include "design.h"

namespace fiscal::win32 {

// The designed outer size, widened or heightened where a frame of `style`
// and `exStyle` leaves less than `content` inside it.
design::Size frameSize(design::Size designedOuter, design::Size content, DWORD style,
                       DWORD exStyle);

}  // namespace fiscal::win32
