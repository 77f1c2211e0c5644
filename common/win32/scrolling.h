// The frame's scroll bars over the window's fixed-size contents: shown only
// while the contents do not fit, moving the contents, never the controls.
#pragma once

#include <windows.h>

#include "design.h"

namespace fiscal::win32 {

class Scrolling {
public:
    void attach(HWND frame, HWND content, design::Size extent);

    // Frame messages.
    void onSize();
    void onScroll(int bar, WORD request);
    void onMouseWheel(short delta);

private:
    void scrollTo(int bar, int position);
    void moveContent();

    HWND m_frame = nullptr;
    HWND m_content = nullptr;
    design::Size m_extent{0, 0};
    POINT m_scrolled{0, 0};
};

}  // namespace fiscal::win32
