// Designed places to window pixels: scaled from 96 dots per inch, and moved
// or stretched with the window as their anchors say.
#pragma once

#include <windows.h>

#include "impressoradesign.h"

namespace impressora::win32 {

class Layout {
public:
    explicit Layout(int dpi) : m_dpi(dpi) {}
    int scaled(int designed) const { return MulDiv(designed, m_dpi, 96); }

    // `place`, in pixels of its parent, once the parent has grown by
    // `growth` pixels beyond its designed size.
    RECT placed(const design::Place &place, SIZE growth) const;

private:
    int m_dpi;
};

}  // namespace impressora::win32
