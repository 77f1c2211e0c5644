// Where the printer window opens when no place is given: as the design's
// rule says, in the primary screen's work area.
#pragma once

class QWidget;

namespace impressora::qt {

// Sizes and moves `window` (frame included) to its default outer rectangle;
// once shown, the frame the platform reports is taken off its inner size.
void placeByDefault(QWidget &window);

}  // namespace impressora::qt
