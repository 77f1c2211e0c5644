// Builds a designed window's native controls from its design rows, one per
// row, at their designed places on the window's contents, and finds them
// again by name, by control ID or by handle. The window classes keep no
// layout of their own.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "design.h"
#include "stylecache.h"

namespace fiscal::win32 {

// A control's ID is kFirstControlId plus its place in the design table, so
// it never collides with IDOK / IDCANCEL and a watcher knowing the design can
// find it.
constexpr int kFirstControlId = 100;

class DesignedControls {
public:
    DesignedControls(const design::Font &windowFont, std::vector<const design::Row *> rows);

    // Creates every row's control on `content`, in Z order.
    void create(HINSTANCE instance, HWND content);

    std::size_t size() const { return m_rows.size(); }
    const design::Row &row(std::size_t row) const { return *m_rows[row]; }
    HWND handle(std::size_t row) const { return m_controls[row]; }
    const Style &style(std::size_t row) const { return m_styles[row]; }

    HWND at(std::string_view name) const;
    std::wstring text(std::string_view name) const;
    // The row of control ID `id`; size() when it names none.
    std::size_t rowOfId(UINT id) const;
    // The row of `control`, or of the combo box whose drop-down list it is
    // when `orList`; size() when none.
    std::size_t rowOfHandle(HWND control, bool orList) const;
    // The first control in focus order; nullptr: none takes the focus.
    HWND firstInFocusOrder() const;
    // What the user works with: busy, these are disabled.
    bool takesInput(std::size_t row) const;

private:
    HWND createControl(HINSTANCE instance, HWND content, std::size_t row, HDC measuring);
    void fitPicture(HINSTANCE instance, HWND picture, const design::Row &row);
    std::vector<std::size_t> zOrder() const;
    design::Point origin(const design::Row &row) const;
    std::size_t rowOf(std::string_view name) const;
    const design::Row *groupOf(const design::Row &row) const;

    design::Font m_windowFont;
    std::vector<const design::Row *> m_rows;
    std::vector<HWND> m_controls;  // by design row
    std::vector<Style> m_styles;   // by design row
    StyleCache m_styleCache;
};

}  // namespace fiscal::win32
