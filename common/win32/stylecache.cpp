/*
 * Turns design rows into GDI fonts, brushes and colours, and applies them when a control asks for
 * its colours. resolve builds a Style through font and brush, which create a handle on first
 * request and return the same one afterwards. controlColour later works from that Style alone. The
 * handles in a Style are borrowed from the cache, so the cache must outlive the styles and the
 * controls that use them.
 */
#include "stylecache.h"

#include "widetext.h"

namespace fiscal::win32 {
namespace {

// Design colours have red in the high byte, a COLORREF has it in the low one: 0x112233 becomes
// 0x332211.
COLORREF colourRef(design::Colour rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

int systemColourIndex(design::SystemColour colour)
{
    switch (colour) {
    case design::SystemColour::ThreeDLight: return COLOR_3DLIGHT;
    case design::SystemColour::ButtonFace: return COLOR_BTNFACE;
    case design::SystemColour::WindowText: return COLOR_WINDOWTEXT;
    }
    // Reached only by a value outside the three enumerators.
    return COLOR_BTNFACE;
}

StyleCache::~StyleCache()
{
    for (const auto &[key, font] : m_fonts)
        DeleteObject(font);
    for (const auto &[colour, brush] : m_brushes)
        DeleteObject(brush);
}

Style StyleCache::resolve(const design::Row &row, const design::Row *group,
                          const design::Font &windowFont)
{
    // A group box's settings apply to everything inside it.
    Style style;
    // Each setting falls back by itself: a row with its own text colour but no font still takes
    // its group's font. Without a group the colours stay empty, which controlColour reads as the
    // system's choice.
    const std::optional<design::Font> face = row.font ? row.font : group ? group->font : std::nullopt;
    style.font = font(face.value_or(windowFont));
    const auto textColour = row.textColour ? row.textColour : group ? group->textColour : std::nullopt;
    if (textColour)
        style.textColour = colourRef(*textColour);
    const auto background = row.background ? row.background : group ? group->background : std::nullopt;
    if (background) {
        // Colour and brush are set together, because controlColour returns the brush whenever the
        // colour is present.
        style.background = colourRef(*background);
        style.backgroundBrush = brush(*style.background);
    }
    return style;
}

HFONT StyleCache::font(const design::Font &face)
{
    // The key owns a copy of the face name, so the entry does not depend on the caller's design
    // data.
    const auto key = std::tuple{std::string(face.face), face.height, face.bold};
    if (const auto found = m_fonts.find(key); found != m_fonts.end())
        return found->second;
    // Where the designed face is missing the platform maps it to its own
    // substitute.
    const HFONT created = CreateFontW(face.height, 0, 0, 0, face.bold ? FW_BOLD : FW_NORMAL, FALSE,
                                      FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      DEFAULT_PITCH | FF_DONTCARE, fromUtf8(face.face).c_str());
    m_fonts.emplace(key, created);
    return created;
}

HBRUSH StyleCache::brush(COLORREF colour)
{
    if (const auto found = m_brushes.find(colour); found != m_brushes.end())
        return found->second;
    const HBRUSH created = CreateSolidBrush(colour);
    m_brushes.emplace(colour, created);
    return created;
}

LRESULT StyleCache::controlColour(HDC dc, const Style &style, UINT message,
                                  design::SystemColour windowBackground)
{
    if (style.textColour)
        SetTextColor(dc, *style.textColour);
    if (style.background) {
        SetBkColor(dc, *style.background);
        return reinterpret_cast<LRESULT>(style.backgroundBrush);
    }
    // Edits and lists without any colour of their own get 0. With only a text colour they need a
    // real brush: after a 0 the default handling would set its own colours over the one just
    // chosen.
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
        if (!style.textColour)
            return 0;
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    // Labels and group boxes stand on the window's own background.
    const int background = systemColourIndex(windowBackground);
    SetBkColor(dc, GetSysColor(background));
    // System brushes belong to Windows, so they stay out of m_brushes and are never deleted here.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

}  // namespace fiscal::win32
