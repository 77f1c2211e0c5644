#include "designedcontrols.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "ownerdrawncombo.h"
#include "widetext.h"

namespace fiscal::win32 {
namespace {

constexpr int kDropDownCount = 8;  // items a combo box's list shows at once

// Class and style of each kind of control; WS_TABSTOP comes from the focus order.
struct NativeKind {
    const wchar_t *className;
    DWORD style;
    DWORD exStyle;
};

NativeKind nativeKind(const design::Row &row)
{
    switch (row.kind) {
    case design::Kind::Button: return {L"BUTTON", BS_PUSHBUTTON, 0};
    case design::Kind::Edit: return {L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case design::Kind::Label: return {L"STATIC", SS_LEFT, 0};
    case design::Kind::GroupBox: return {L"BUTTON", BS_GROUPBOX, 0};
    case design::Kind::Picture: return {L"STATIC", SS_BITMAP, 0};
    case design::Kind::ComboBox:
        return {L"COMBOBOX",
                CBS_DROPDOWNLIST | WS_VSCROLL |
                    (ownerDrawn(row) ? DWORD(CBS_OWNERDRAWFIXED | CBS_HASSTRINGS) : 0),
                0};
    }
    return {L"STATIC", 0, 0};
}

}  // namespace

DesignedControls::DesignedControls(const design::Font &windowFont,
                                   std::vector<const design::Row *> rows)
    : m_windowFont(windowFont), m_rows(std::move(rows))
{
}

void DesignedControls::create(HINSTANCE instance, HWND content)
{
    m_styles.reserve(m_rows.size());
    for (const design::Row *row : m_rows)
        m_styles.push_back(m_styleCache.resolve(*row, groupOf(*row), m_windowFont));
    // WM_MEASUREITEM arrives while a combo box is being created, so every
    // slot exists before the first control does.
    m_controls.assign(m_rows.size(), nullptr);
    // Labels sized to their captions are all measured in one device context.
    const auto release = [content](HDC dc) { ReleaseDC(content, dc); };
    const std::unique_ptr<std::remove_pointer_t<HDC>, decltype(release)> measuring(
        GetDC(content), release);
    // Each new control goes beneath those made before it, so making them in
    // Z order needs no restacking afterwards.
    for (std::size_t row : zOrder())
        m_controls[row] = createControl(instance, content, row, measuring.get());
}

HWND DesignedControls::at(std::string_view name) const
{
    return m_controls[rowOf(name)];
}

std::wstring DesignedControls::text(std::string_view name) const
{
    const HWND hwnd = at(name);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::size_t DesignedControls::rowOfId(UINT id) const
{
    if (id < static_cast<UINT>(kFirstControlId))
        return m_rows.size();
    return std::min(static_cast<std::size_t>(id - kFirstControlId), m_rows.size());
}

std::size_t DesignedControls::rowOfHandle(HWND control, bool orList) const
{
    std::size_t found = m_rows.size();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        COMBOBOXINFO combo{};
        combo.cbSize = sizeof combo;
        const bool ownList = orList && m_rows[i]->kind == design::Kind::ComboBox &&
                             GetComboBoxInfo(m_controls[i], &combo) && combo.hwndList == control;
        if (m_controls[i] == control || ownList)
            found = i;
    }
    return found;
}

HWND DesignedControls::firstInFocusOrder() const
{
    int first = -1;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row]->focus >= 0 && (first < 0 || m_rows[row]->focus < m_rows[first]->focus))
            first = static_cast<int>(row);
    }
    return first >= 0 ? m_controls[first] : nullptr;
}

bool DesignedControls::takesInput(std::size_t row) const
{
    const design::Kind kind = m_rows[row]->kind;
    return kind == design::Kind::Button || kind == design::Kind::Edit ||
           kind == design::Kind::ComboBox;
}

std::size_t DesignedControls::rowOf(std::string_view name) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (name == m_rows[row]->name)
            return row;
    }
    throw std::invalid_argument("no control " + std::string(name));
}

const design::Row *DesignedControls::groupOf(const design::Row &row) const
{
    return row.parent != nullptr ? m_rows[rowOf(row.parent)] : nullptr;
}

HWND DesignedControls::createControl(HINSTANCE instance, HWND content, std::size_t index,
                                     HDC measuring)
{
    const design::Row &row = *m_rows[index];
    const NativeKind native = nativeKind(row);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | native.style;
    if (row.visible)
        style |= WS_VISIBLE;
    if (row.focus >= 0)
        style |= WS_TABSTOP;

    const design::Point at = origin(row);
    int width = row.place.width;
    int height = row.place.height;
    const std::wstring text = row.kind == design::Kind::Picture || row.text == nullptr
                                  ? std::wstring()
                                  : fromUtf8(row.text);
    if (row.kind == design::Kind::Label && row.autoSize) {
        // Sized to its caption in its own font, as designed labels are.
        const HGDIOBJ previous = SelectObject(measuring, m_styles[index].font);
        SIZE extent{};
        GetTextExtentPoint32W(measuring, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(measuring, previous);
        width = extent.cx;
    }
    if (row.kind == design::Kind::ComboBox) {
        // The designed height is the closed box; the window also holds its list.
        const int item = row.itemHeight > 0 ? row.itemHeight : height;
        height += kDropDownCount * item + 2;
    }

    const HWND hwnd = CreateWindowExW(
        native.exStyle, native.className, text.c_str(), style, at.x, at.y, width, height,
        content, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + index)),
        instance, nullptr);
    if (hwnd == nullptr)
        throw std::runtime_error("control not created: " + std::string(row.name));
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_styles[index].font), FALSE);

    if (row.kind == design::Kind::Picture)
        fitPicture(instance, hwnd, row);
    for (const char *item : row.items)
        SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fromUtf8(item).c_str()));
    return hwnd;
}

void DesignedControls::fitPicture(HINSTANCE instance, HWND picture, const design::Row &row)
{
    const HANDLE bitmap =
        LoadImageW(instance, fromUtf8(row.text).c_str(), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
    if (bitmap == nullptr)
        throw std::runtime_error("no picture " + std::string(row.text));
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    // Setting the picture sizes the control to it; the designed frame stays,
    // and the picture is drawn unscaled from its top left, cut where it ends.
    SetWindowPos(picture, nullptr, 0, 0, row.place.width, row.place.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<std::size_t> DesignedControls::zOrder() const
{
    // Tab walks the Z order: focusable controls first, in focus order; then
    // labels and pictures, so fields are drawn over labels running into
    // them; group boxes last, beneath what they hold.
    auto rank = [this](std::size_t row) {
        const design::Row &r = *m_rows[row];
        if (r.focus >= 0)
            return std::pair{0, r.focus};
        return std::pair{r.kind == design::Kind::GroupBox ? 2 : 1, static_cast<int>(row)};
    };
    std::vector<std::size_t> order(m_rows.size());
    for (std::size_t row = 0; row < order.size(); ++row)
        order[row] = row;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    return order;
}

design::Point DesignedControls::origin(const design::Row &row) const
{
    // Group boxes hold nothing in Win32: what sits inside one is its sibling,
    // placed from the group's corner.
    design::Point at{row.place.x, row.place.y};
    if (const design::Row *group = groupOf(row)) {
        at.x += group->place.x;
        at.y += group->place.y;
    }
    return at;
}

}  // namespace fiscal::win32
