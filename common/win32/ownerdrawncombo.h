// A combo box drawn by its window: the designed item height, and items as
// plain text on the box's designed background.
#pragma once

#include <windows.h>

#include "design.h"
#include "stylecache.h"

namespace fiscal::win32 {

// Whether a designed combo box needs drawing by its window.
bool ownerDrawn(const design::Row &row);

void measureComboItem(MEASUREITEMSTRUCT &item, const design::Row &combo);
void drawComboItem(const DRAWITEMSTRUCT &item, const Style &style);

}  // namespace fiscal::win32
