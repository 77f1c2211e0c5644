#include "designedwindow.h"

#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "boxes.h"
#include "cp1252.h"
#include "framesize.h"
#include "ownerdrawncombo.h"
#include "widetext.h"

namespace fiscal::win32 {
namespace {

constexpr wchar_t kContentClass[] = L"FiscalDesignedContent";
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

void registerClass(const wchar_t *name, WNDPROC procedure, HINSTANCE instance, HICON big,
                   HICON small)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hIcon = big;
    wc.hIconSm = small;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    // A second window of the same design reuses the class.
    if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("window class not registered");
}

template <class Self>
Self *attached(HWND hwnd, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<Self *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The cursor as it should be where the pointer is now, asked of the window under it.
void refreshCursor()
{
    POINT at{};
    if (!GetCursorPos(&at))
        return;
    if (const HWND under = WindowFromPoint(at))
        SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

}  // namespace

DesignedWindow::DesignedWindow(const design::Window &window, std::vector<const design::Row *> rows,
                               DriverThread &driverThread)
    : m_window(window), m_rows(std::move(rows)), m_steps(driverThread, *this, m_pump)
{
}

DesignedWindow::~DesignedWindow()
{
    if (m_frame != nullptr && IsWindow(m_frame))
        DestroyWindow(m_frame);
}

void DesignedWindow::create(HINSTANCE instance, HICON bigIcon, HICON smallIcon, HWND owner)
{
    const std::wstring className = fromUtf8(m_window.className);
    registerClass(className.c_str(), &DesignedWindow::frameProcedure, instance, bigIcon, smallIcon);
    registerClass(kContentClass, &DesignedWindow::contentProcedure, instance, nullptr, nullptr);

    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    if (m_window.minimizeBox)
        style |= WS_MINIMIZEBOX;
    if (m_window.maximizeBox)
        style |= WS_MAXIMIZEBOX;
    const design::Size outer =
        frameSize(m_window.outer, m_window.content, style, WS_EX_CONTROLPARENT);
    const design::Point place = m_window.place.value_or(
        design::Point{(GetSystemMetrics(SM_CXSCREEN) - outer.width) / 2,
                      (GetSystemMetrics(SM_CYSCREEN) - outer.height) / 2});
    m_frame = CreateWindowExW(WS_EX_CONTROLPARENT, className.c_str(),
                              fromUtf8(m_window.caption).c_str(), style, place.x, place.y,
                              outer.width, outer.height, owner, nullptr, instance, this);
    if (m_frame == nullptr)
        throw std::runtime_error("window not created");
    m_content = CreateWindowExW(WS_EX_CONTROLPARENT, kContentClass, L"",
                                WS_CHILD | WS_VISIBLE, 0, 0, m_window.content.width,
                                m_window.content.height, m_frame, nullptr, instance, this);
    if (m_content == nullptr)
        throw std::runtime_error("window contents not created");
    m_scrolling.attach(m_frame, m_content, m_window.content);
    m_focus.attach(m_frame);
    m_pump.attach(m_frame);
    createControls(instance);
    m_scrolling.onSize();
}

void DesignedWindow::show(int showCommand)
{
    ShowWindow(m_frame, showCommand);
    UpdateWindow(m_frame);
    int first = -1;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row]->focus >= 0 && (first < 0 || m_rows[row]->focus < m_rows[first]->focus))
            first = static_cast<int>(row);
    }
    if (first >= 0)
        m_focus.start(m_controls[first]);
}

HWND DesignedWindow::control(std::string_view name) const
{
    return m_controls[rowOf(name)];
}

std::wstring DesignedWindow::text(std::string_view name) const
{
    const HWND hwnd = control(name);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::size_t DesignedWindow::rowOf(std::string_view name) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (name == m_rows[row]->name)
            return row;
    }
    throw std::invalid_argument("no control " + std::string(name));
}

const design::Row *DesignedWindow::groupOf(const design::Row &row) const
{
    return row.parent != nullptr ? m_rows[rowOf(row.parent)] : nullptr;
}

// --- what a step sees -----------------------------------------------------

std::optional<std::string> DesignedWindow::fieldText(std::string_view name) const
{
    return cp1252::fromField(text(name));
}

void DesignedWindow::setVisible(std::string_view name, bool visible)
{
    ShowWindow(control(name), visible ? SW_SHOW : SW_HIDE);
}

void DesignedWindow::select(std::string_view name, int item)
{
    SendMessageW(control(name), CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

void DesignedWindow::showMessage(std::string_view text)
{
    win32::showMessage(text);
}

void DesignedWindow::showFault(std::string_view text)
{
    win32::showFault(text);
}

bool DesignedWindow::takesInput(std::size_t row) const
{
    const design::Kind kind = m_rows[row]->kind;
    return kind == design::Kind::Button || kind == design::Kind::Edit ||
           kind == design::Kind::ComboBox;
}

void DesignedWindow::busy()
{
    m_focus.remember();
    m_busy = true;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (takesInput(row))
            EnableWindow(m_controls[row], FALSE);
    }
    refreshCursor();
}

void DesignedWindow::idle()
{
    m_busy = false;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (takesInput(row))
            EnableWindow(m_controls[row], TRUE);
    }
    m_focus.restore();
    refreshCursor();
}

bool DesignedWindow::onSetCursor()
{
    if (!m_busy)
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

// --- building -------------------------------------------------------------

void DesignedWindow::createControls(HINSTANCE instance)
{
    m_styles.reserve(m_rows.size());
    for (const design::Row *row : m_rows)
        m_styles.push_back(m_styleCache.resolve(*row, groupOf(*row), m_window.font));
    // WM_MEASUREITEM arrives while a combo box is being created, so every
    // slot exists before the first control does.
    m_controls.assign(m_rows.size(), nullptr);
    // Labels sized to their captions are all measured in one device context.
    const auto release = [this](HDC dc) { ReleaseDC(m_content, dc); };
    const std::unique_ptr<std::remove_pointer_t<HDC>, decltype(release)> measuring(
        GetDC(m_content), release);
    // Each new control goes beneath those made before it, so making them in
    // Z order needs no restacking afterwards.
    for (std::size_t row : zOrder())
        m_controls[row] = createControl(instance, row, measuring.get());
}

HWND DesignedWindow::createControl(HINSTANCE instance, std::size_t index, HDC measuring)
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
        m_content, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + index)),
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

void DesignedWindow::fitPicture(HINSTANCE instance, HWND picture, const design::Row &row)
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

std::vector<std::size_t> DesignedWindow::zOrder() const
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

design::Point DesignedWindow::origin(const design::Row &row) const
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

// --- messages -------------------------------------------------------------

LRESULT CALLBACK DesignedWindow::frameProcedure(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam)
{
    DesignedWindow *self = attached<DesignedWindow>(hwnd, message, lParam);
    return self ? self->frameMessage(hwnd, message, wParam, lParam)
                : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK DesignedWindow::contentProcedure(HWND hwnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam)
{
    DesignedWindow *self = attached<DesignedWindow>(hwnd, message, lParam);
    return self ? self->contentMessage(hwnd, message, wParam, lParam)
                : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT DesignedWindow::frameMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        m_scrolling.onSize();
        return 0;
    case WM_HSCROLL:
        m_scrolling.onScroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        m_scrolling.onScroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        m_scrolling.onMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_COMMAND:
        onDialogCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        if (!m_focus.started())
            break;
        m_focus.onActivate(LOWORD(wParam));
        return 0;
    case WM_SETFOCUS:
        m_focus.onFocus();
        return 0;
    case WM_SETCURSOR:
        if (onSetCursor())
            return TRUE;
        break;
    case WM_ERASEBKGND:
        onEraseBackground(reinterpret_cast<HDC>(wParam), hwnd);
        return 1;
    case WM_CLOSE:
        // During a step the window closes once the current call is back.
        if (!m_steps.closeAsked())
            return 0;
        break;
    case WM_DESTROY:
        // The one window of the program: closing it ends the message loop.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT DesignedWindow::contentMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (const LRESULT brush = onControlColour(reinterpret_cast<HDC>(wParam),
                                                  reinterpret_cast<HWND>(lParam), message))
            return brush;
        break;
    case WM_MEASUREITEM: {
        auto &item = *reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
        const std::size_t row = item.CtlID - kFirstControlId;
        if (item.CtlID >= kFirstControlId && row < m_rows.size())
            measureComboItem(item, *m_rows[row]);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        const std::size_t row = item.CtlID - kFirstControlId;
        if (item.CtlID >= kFirstControlId && row < m_rows.size())
            drawComboItem(item, m_styles[row]);
        return TRUE;
    }
    case WM_SETCURSOR:
        if (onSetCursor())
            return TRUE;
        break;
    case WM_ERASEBKGND:
        onEraseBackground(reinterpret_cast<HDC>(wParam), hwnd);
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void DesignedWindow::onDialogCommand(WORD command, WORD notification)
{
    // IsDialogMessage turns Enter into a command for the window: the
    // focused button's own (Wine), or IDOK as no button is the default one
    // (Windows). A focused button is pressed; a field runs nothing.
    if (command != IDOK) {
        onCommand(command, notification);
        return;
    }
    const HWND focus = GetFocus();
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_controls[row] == focus && m_rows[row]->kind == design::Kind::Button)
            SendMessageW(focus, BM_CLICK, 0, 0);
    }
}

void DesignedWindow::onEraseBackground(HDC dc, HWND hwnd)
{
    RECT area{};
    GetClientRect(hwnd, &area);
    FillRect(dc, &area, GetSysColorBrush(systemColourIndex(m_window.background)));
}

void DesignedWindow::onCommand(WORD id, WORD notification)
{
    const std::size_t row = static_cast<std::size_t>(id - kFirstControlId);
    if (id < kFirstControlId || row >= m_rows.size() || notification != BN_CLICKED)
        return;
    if (m_rows[row]->kind != design::Kind::Button)
        return;
    // The boxes the work shows take the focus away (a task-modal box
    // disables the window before it deactivates it): it comes back here.
    m_focus.remember();
    clicked(row);
    m_focus.restore();
}

LRESULT DesignedWindow::onControlColour(HDC dc, HWND control, UINT message)
{
    std::size_t row = m_rows.size();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        COMBOBOXINFO combo{};
        combo.cbSize = sizeof combo;
        const bool ownList = message == WM_CTLCOLORLISTBOX &&
                             m_rows[i]->kind == design::Kind::ComboBox &&
                             GetComboBoxInfo(m_controls[i], &combo) && combo.hwndList == control;
        if (m_controls[i] == control || ownList)
            row = i;
    }
    if (row == m_rows.size())
        return 0;
    return StyleCache::controlColour(dc, m_styles[row], message, m_window.background);
}

}  // namespace fiscal::win32
