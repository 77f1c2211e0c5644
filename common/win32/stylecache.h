// The fonts, brushes and colours a designed window's controls are drawn
// with: each row's resolved style, and the answers to the control-colour
// messages. Fonts and brushes are made once each and freed with the cache.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "design.h"

namespace fiscal::win32 {

struct Style {
    HFONT font = nullptr;
    std::optional<COLORREF> textColour;
    std::optional<COLORREF> background;
    HBRUSH backgroundBrush = nullptr;
};

int systemColourIndex(design::SystemColour colour);

class StyleCache {
public:
    StyleCache() = default;
    ~StyleCache();
    StyleCache(const StyleCache &) = delete;
    StyleCache &operator=(const StyleCache &) = delete;

    // A row's style: its own settings, else its group box's, else the window's font.
    Style resolve(const design::Row &row, const design::Row *group, const design::Font &windowFont);

    // The answer to a WM_CTLCOLOR* message for a control of `style` on a
    // window of `background`; 0: the system's default.
    static LRESULT controlColour(HDC dc, const Style &style, UINT message,
                                 design::SystemColour background);

private:
    HFONT font(const design::Font &font);
    HBRUSH brush(COLORREF colour);

    std::map<std::tuple<std::string, int, bool>, HFONT> m_fonts;
    std::map<COLORREF, HBRUSH> m_brushes;
};

}  // namespace fiscal::win32
