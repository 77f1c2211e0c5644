/*
 * Measures and paints the items of combo boxes that the design gives an item height or a
 * background. measureComboItem answers from the design row, while drawComboItem paints one item
 * from its style, fetching the text from the combo box itself. Both treat item -1 apart: it is the
 * closed field when measuring, and no item at all when drawing, so only the background is filled.
 */
#include "ownerdrawncombo.h"

#include <algorithm>
#include <string>

namespace fiscal::win32 {

bool ownerDrawn(const design::Row &row)
{
    return row.kind == design::Kind::ComboBox && (row.itemHeight > 0 || row.background);
}

// A designed height of 24 gives a field of 18; one of 4 would give -2 and is held at 1.
void measureComboItem(MEASUREITEMSTRUCT &item, const design::Row &combo)
{
    // itemID -1 is the closed box's own field: the designed height less its border.
    if (item.itemID == static_cast<UINT>(-1))
        item.itemHeight = static_cast<UINT>(std::max(combo.place.height - 6, 1));
    else
        item.itemHeight = static_cast<UINT>(combo.itemHeight > 0 ? combo.itemHeight : 16);
}

void drawComboItem(const DRAWITEMSTRUCT &item, const Style &style)
{
    // Each item as plain text on the box's background, or highlighted.
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const COLORREF background = selected ? GetSysColor(COLOR_HIGHLIGHT)
                                         : style.background.value_or(GetSysColor(COLOR_WINDOW));
    const COLORREF text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                   : style.textColour.value_or(GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(item.hDC, background);
    // With no text, ETO_OPAQUE just fills the rectangle in the background colour, and no brush has
    // to be made.
    ExtTextOutW(item.hDC, 0, 0, ETO_OPAQUE, &item.rcItem, nullptr, 0, nullptr);
    if (item.itemID != static_cast<UINT>(-1)) {
        const LRESULT length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
        // CB_GETLBTEXT also writes a terminating null, hence the extra character, cut off again
        // below. A failed length query returns -1 and ends as an empty label.
        std::wstring label(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(label.data()));
        label.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
        const HGDIOBJ previous = SelectObject(item.hDC, style.font);
        SetTextColor(item.hDC, text);
        SetBkMode(item.hDC, TRANSPARENT);
        TextOutW(item.hDC, item.rcItem.left + 2, item.rcItem.top, label.c_str(),
                 static_cast<int>(label.size()));
        // The device context is lent by the system, so it gets its former font back.
        SelectObject(item.hDC, previous);
    }
    if ((item.itemState & ODS_FOCUS) != 0)
        DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace fiscal::win32
