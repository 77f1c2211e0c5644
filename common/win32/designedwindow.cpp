#include "designedwindow.h"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "framesize.h"
#include "widetext.h"

namespace fiscal::win32 {
namespace {

constexpr wchar_t kContentClass[] = L"FiscalDesignedContent";
constexpr int kLineStep = 16;      // pixels per scroll-bar arrow click
constexpr int kDropDownCount = 8;  // items a combo box's list shows at once

int systemColourIndex(design::SystemColour colour)
{
    switch (colour) {
    case design::SystemColour::ThreeDLight: return COLOR_3DLIGHT;
    case design::SystemColour::ButtonFace: return COLOR_BTNFACE;
    case design::SystemColour::WindowText: return COLOR_WINDOWTEXT;
    }
    return COLOR_BTNFACE;
}

COLORREF colourRef(design::Colour rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

bool ownerDrawn(const ControlRow &row)
{
    return row.kind == design::Kind::ComboBox && (row.itemHeight > 0 || row.background);
}

// Class and style of each kind of control; WS_TABSTOP comes from the focus order.
struct NativeKind {
    const wchar_t *className;
    DWORD style;
    DWORD exStyle;
};

NativeKind nativeKind(const ControlRow &row)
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

}  // namespace

DesignedWindow::DesignedWindow(const design::Window &window, std::vector<ControlRow> rows)
    : m_window(window), m_rows(std::move(rows))
{
}

DesignedWindow::~DesignedWindow()
{
    if (m_frame != nullptr && IsWindow(m_frame))
        DestroyWindow(m_frame);
    for (const auto &[key, font] : m_fonts)
        DeleteObject(font);
    for (const auto &[colour, brush] : m_brushes)
        DeleteObject(brush);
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
    createControls(instance);
    orderForFocus();
    onSize();
}

void DesignedWindow::show(int showCommand)
{
    ShowWindow(m_frame, showCommand);
    UpdateWindow(m_frame);
    int first = -1;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].focus >= 0 && (first < 0 || m_rows[row].focus < m_rows[first].focus))
            first = static_cast<int>(row);
    }
    if (first >= 0) {
        m_lastFocus = m_controls[first];
        SetFocus(m_lastFocus);
    }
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

void DesignedWindow::setVisible(std::string_view name, bool visible)
{
    ShowWindow(control(name), visible ? SW_SHOW : SW_HIDE);
}

void DesignedWindow::select(std::string_view name, int item)
{
    SendMessageW(control(name), CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

std::size_t DesignedWindow::rowOf(std::string_view name) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (name == m_rows[row].name)
            return row;
    }
    throw std::invalid_argument("no control " + std::string(name));
}

// --- building -------------------------------------------------------------

void DesignedWindow::createControls(HINSTANCE instance)
{
    m_styles.reserve(m_rows.size());
    for (const ControlRow &row : m_rows)
        m_styles.push_back(resolveStyle(row));
    // WM_MEASUREITEM arrives while a combo box is being created, so every
    // slot exists before the first control does.
    m_controls.assign(m_rows.size(), nullptr);
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        m_controls[row] = createControl(instance, row);
}

HWND DesignedWindow::createControl(HINSTANCE instance, std::size_t index)
{
    const ControlRow &row = m_rows[index];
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
        HDC dc = GetDC(m_content);
        const HGDIOBJ previous = SelectObject(dc, m_styles[index].font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, previous);
        ReleaseDC(m_content, dc);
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

void DesignedWindow::fitPicture(HINSTANCE instance, HWND picture, const ControlRow &row)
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

void DesignedWindow::orderForFocus()
{
    // Tab walks the Z order: focusable controls first, in focus order; then
    // labels and pictures, so fields are drawn over labels running into
    // them; group boxes last, beneath what they hold.
    auto rank = [this](std::size_t row) {
        const ControlRow &r = m_rows[row];
        if (r.focus >= 0)
            return std::pair{0, r.focus};
        return std::pair{r.kind == design::Kind::GroupBox ? 2 : 1, static_cast<int>(row)};
    };
    std::vector<std::size_t> order(m_rows.size());
    for (std::size_t row = 0; row < order.size(); ++row)
        order[row] = row;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    for (std::size_t row : order)
        SetWindowPos(m_controls[row], HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

DesignedWindow::Style DesignedWindow::resolveStyle(const ControlRow &row)
{
    // A group box's settings apply to everything inside it.
    const ControlRow *group = row.parent != nullptr ? &m_rows[rowOf(row.parent)] : nullptr;
    Style style;
    const std::optional<design::Font> face = row.font ? row.font : group ? group->font : std::nullopt;
    style.font = font(face.value_or(m_window.font));
    const auto textColour = row.textColour ? row.textColour : group ? group->textColour : std::nullopt;
    if (textColour)
        style.textColour = colourRef(*textColour);
    const auto background = row.background ? row.background : group ? group->background : std::nullopt;
    if (background) {
        style.background = colourRef(*background);
        style.backgroundBrush = brush(*style.background);
    }
    return style;
}

HFONT DesignedWindow::font(const design::Font &face)
{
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

HBRUSH DesignedWindow::brush(COLORREF colour)
{
    if (const auto found = m_brushes.find(colour); found != m_brushes.end())
        return found->second;
    const HBRUSH created = CreateSolidBrush(colour);
    m_brushes.emplace(colour, created);
    return created;
}

design::Point DesignedWindow::origin(const ControlRow &row) const
{
    // Group boxes hold nothing in Win32: what sits inside one is its sibling,
    // placed from the group's corner.
    design::Point at{row.place.x, row.place.y};
    if (row.parent != nullptr) {
        const design::Rect &group = m_rows[rowOf(row.parent)].place;
        at.x += group.x;
        at.y += group.y;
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
        onSize();
        return 0;
    case WM_HSCROLL:
        onScroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        onScroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        onMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_COMMAND:
        onDialogCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        if (m_lastFocus == nullptr)
            break;
        onActivate(LOWORD(wParam));
        return 0;
    case WM_SETFOCUS:
        onFocus();
        return 0;
    case WM_ERASEBKGND:
        onEraseBackground(reinterpret_cast<HDC>(wParam), hwnd);
        return 1;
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
    case WM_MEASUREITEM:
        onMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_ERASEBKGND:
        onEraseBackground(reinterpret_cast<HDC>(wParam), hwnd);
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void DesignedWindow::onSize()
{
    RECT client{};
    GetClientRect(m_frame, &client);
    const int extent[2] = {m_window.content.width, m_window.content.height};
    const int page[2] = {client.right, client.bottom};
    LONG *position[2] = {&m_scrolled.x, &m_scrolled.y};
    for (int bar : {SB_HORZ, SB_VERT}) {
        // The bar shows only while the contents do not fit.
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, extent[bar] - 1,
                        static_cast<UINT>(std::max(page[bar], 0)),
                        std::clamp(int(*position[bar]), 0, std::max(extent[bar] - page[bar], 0)),
                        0};
        SetScrollInfo(m_frame, bar, &info, TRUE);
        *position[bar] = GetScrollPos(m_frame, bar);
    }
    moveContent();
}

void DesignedWindow::onScroll(int bar, WORD request)
{
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(m_frame, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= kLineStep; break;
    case SB_LINEDOWN: position += kLineStep; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    scrollTo(bar, position);
}

void DesignedWindow::onMouseWheel(short delta)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(m_frame, SB_VERT, &info);
    scrollTo(SB_VERT, info.nPos - delta * 3 * kLineStep / WHEEL_DELTA);
}

void DesignedWindow::scrollTo(int bar, int position)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(m_frame, bar, &info, TRUE);
    (bar == SB_HORZ ? m_scrolled.x : m_scrolled.y) = GetScrollPos(m_frame, bar);
    moveContent();
}

void DesignedWindow::moveContent()
{
    SetWindowPos(m_content, nullptr, -m_scrolled.x, -m_scrolled.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
        if (m_controls[row] == focus && m_rows[row].kind == design::Kind::Button)
            SendMessageW(focus, BM_CLICK, 0, 0);
    }
}

void DesignedWindow::onActivate(WORD state)
{
    // Like a dialog: the control that had the focus gets it back when the
    // window is activated again, say after a message box.
    if (state == WA_INACTIVE) {
        rememberFocus();
    } else {
        SetFocus(m_lastFocus);
    }
}

void DesignedWindow::onFocus()
{
    if (m_lastFocus != nullptr)
        SetFocus(m_lastFocus);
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
    if (m_rows[row].kind != design::Kind::Button || !m_rows[row].clickable)
        return;
    // The boxes the work shows take the focus away (a task-modal box
    // disables the window before it deactivates it): it comes back here.
    rememberFocus();
    clicked(row);
    restoreFocus();
}

void DesignedWindow::restoreFocus()
{
    // A box of no owner hands activation to no one when it closes.
    const HWND focus = GetFocus();
    if (m_lastFocus == nullptr || (focus != nullptr && IsChild(m_frame, focus)))
        return;
    if (GetActiveWindow() != m_frame)
        SetActiveWindow(m_frame);
    SetFocus(m_lastFocus);
}

void DesignedWindow::rememberFocus()
{
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(m_frame, focus))
        m_lastFocus = focus;
}

LRESULT DesignedWindow::onControlColour(HDC dc, HWND control, UINT message)
{
    std::size_t row = m_rows.size();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        COMBOBOXINFO combo{};
        combo.cbSize = sizeof combo;
        const bool ownList = message == WM_CTLCOLORLISTBOX &&
                             m_rows[i].kind == design::Kind::ComboBox &&
                             GetComboBoxInfo(m_controls[i], &combo) && combo.hwndList == control;
        if (m_controls[i] == control || ownList)
            row = i;
    }
    if (row == m_rows.size())
        return 0;
    const Style &style = m_styles[row];
    if (style.textColour)
        SetTextColor(dc, *style.textColour);
    if (style.background) {
        SetBkColor(dc, *style.background);
        return reinterpret_cast<LRESULT>(style.backgroundBrush);
    }
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
        if (!style.textColour)
            return 0;
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    // Labels and group boxes stand on the window's own background.
    const int background = systemColourIndex(m_window.background);
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

void DesignedWindow::onMeasureItem(MEASUREITEMSTRUCT &item)
{
    const std::size_t row = item.CtlID - kFirstControlId;
    if (item.CtlID < kFirstControlId || row >= m_rows.size())
        return;
    const ControlRow &combo = m_rows[row];
    // itemID -1 is the closed box's own field: the designed height less its border.
    if (item.itemID == static_cast<UINT>(-1))
        item.itemHeight = static_cast<UINT>(std::max(combo.place.height - 6, 1));
    else
        item.itemHeight = static_cast<UINT>(combo.itemHeight > 0 ? combo.itemHeight : 16);
}

void DesignedWindow::onDrawItem(const DRAWITEMSTRUCT &item)
{
    const std::size_t row = item.CtlID - kFirstControlId;
    if (item.CtlID < kFirstControlId || row >= m_rows.size())
        return;
    const Style &style = m_styles[row];
    // Each item as plain text on the box's background, or highlighted.
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const COLORREF background = selected ? GetSysColor(COLOR_HIGHLIGHT)
                                         : style.background.value_or(GetSysColor(COLOR_WINDOW));
    const COLORREF text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                   : style.textColour.value_or(GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(item.hDC, background);
    ExtTextOutW(item.hDC, 0, 0, ETO_OPAQUE, &item.rcItem, nullptr, 0, nullptr);
    if (item.itemID != static_cast<UINT>(-1)) {
        const LRESULT length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
        std::wstring label(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(label.data()));
        label.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
        const HGDIOBJ previous = SelectObject(item.hDC, style.font);
        SetTextColor(item.hDC, text);
        SetBkMode(item.hDC, TRANSPARENT);
        TextOutW(item.hDC, item.rcItem.left + 2, item.rcItem.top, label.c_str(),
                 static_cast<int>(label.size()));
        SelectObject(item.hDC, previous);
    }
    if ((item.itemState & ODS_FOCUS) != 0)
        DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace fiscal::win32
