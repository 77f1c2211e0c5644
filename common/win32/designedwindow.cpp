/*
 * Creates a frame, a contents container inside it and the controls on that, then answers the
 * messages of both windows by passing them to the scrolling, focus, control and step members.
 * create() has to come before show(), which gives out the first focus. A button press, by mouse or
 * by Enter, ends up in onCommand, which finds the design row from the control ID and calls
 * clicked() with the focus remembered around it. The busy state of m_face decides the cursor.
 */
#include "designedwindow.h"

#include <stdexcept>

#include "framesize.h"
#include "ownerdrawncombo.h"
#include "stylecache.h"
#include "widetext.h"

namespace fiscal::win32 {
namespace {

constexpr wchar_t kContentClass[] = L"FiscalDesignedContent";

}  // namespace

// Members are built in the order the class declares them: m_face refers to m_controls and m_focus,
// and m_steps to m_face and m_pump, so these must stay declared ahead of their users.
DesignedWindow::DesignedWindow(const design::Window &window, std::vector<const design::Row *> rows,
                               DriverRoute &route)
    : m_window(window),
      m_controls(window.font, std::move(rows)),
      m_face(m_controls, m_focus),
      m_steps(route, m_face, m_pump)
{
}

DesignedWindow::~DesignedWindow()
{
    // m_frame keeps its value after the user has closed the window, so IsWindow tells whether
    // there is still one to destroy.
    if (m_frame != nullptr && IsWindow(m_frame))
        DestroyWindow(m_frame);
}

void DesignedWindow::create(HINSTANCE instance, HICON bigIcon, HICON smallIcon, HWND owner)
{
    const std::wstring className = fromUtf8(m_window.className);
    registerClass(className.c_str(), frameProcedure, instance, bigIcon, smallIcon);
    registerClass(kContentClass, contentProcedure, instance, nullptr, nullptr);

    // WS_VISIBLE is left out, so the window stays hidden until show().
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    if (m_window.minimizeBox)
        style |= WS_MINIMIZEBOX;
    if (m_window.maximizeBox)
        style |= WS_MAXIMIZEBOX;
    const design::Size outer =
        frameSize(m_window.outer, m_window.content, style, WS_EX_CONTROLPARENT);
    // Without a designed place the window is centred: 800 wide on a 1920 wide screen, it starts at
    // (1920 - 800) / 2 = 560.
    const design::Point place = m_window.place.value_or(
        design::Point{(GetSystemMetrics(SM_CXSCREEN) - outer.width) / 2,
                      (GetSystemMetrics(SM_CYSCREEN) - outer.height) / 2});
    // Both procedures hand their messages to this window's handlers.
    DesignedMessages *messages = this;
    // The parameter travels as a void pointer, so it must already point to the DesignedMessages
    // base, the type the procedures are made for.
    m_frame = CreateWindowExW(WS_EX_CONTROLPARENT, className.c_str(),
                              fromUtf8(m_window.caption).c_str(), style, place.x, place.y,
                              outer.width, outer.height, owner, nullptr, instance, messages);
    if (m_frame == nullptr)
        throw std::runtime_error("window not created");
    m_content = CreateWindowExW(WS_EX_CONTROLPARENT, kContentClass, L"",
                                WS_CHILD | WS_VISIBLE, 0, 0, m_window.content.width,
                                m_window.content.height, m_frame, nullptr, instance, messages);
    if (m_content == nullptr)
        throw std::runtime_error("window contents not created");
    m_scrolling.attach(m_frame, m_content, m_window.content);
    m_focus.attach(m_frame);
    m_pump.attach(m_frame);
    m_controls.create(instance, m_content);
    // The frame got its size before m_scrolling knew either window, so the size is worked out once
    // here.
    m_scrolling.onSize();
}

void DesignedWindow::show(int showCommand)
{
    ShowWindow(m_frame, showCommand);
    UpdateWindow(m_frame);
    // Until this start, m_focus remembers no control, so an activation during ShowWindow goes to
    // the default handling. With no control to take the focus it stays that way.
    if (const HWND first = m_controls.firstInFocusOrder())
        m_focus.start(first);
}

// --- the frame's messages ---------------------------------------------------

void DesignedWindow::onSize()
{
    m_scrolling.onSize();
}

void DesignedWindow::onScroll(int bar, WORD request)
{
    m_scrolling.onScroll(bar, request);
}

void DesignedWindow::onMouseWheel(int delta)
{
    m_scrolling.onMouseWheel(delta);
}

void DesignedWindow::onDialogCommand(WORD command, WORD notification)
{
    // IsDialogMessage turns Enter into a command for the window: the
    // focused button's own (Wine), or IDOK as no button is the default one
    // (Windows). A focused button is pressed; a field runs nothing.
    if (command != IDOK) {
        // Escape comes this way as IDCANCEL, which is below kFirstControlId, so onCommand finds no
        // row and nothing runs.
        onCommand(command, notification);
        return;
    }
    const HWND focus = GetFocus();
    const std::size_t row = m_controls.rowOfHandle(focus, false);
    // BM_CLICK makes the button notify its parent, the contents, so Enter takes the same way
    // through onCommand as a mouse click.
    if (row < m_controls.size() && m_controls.row(row).kind == design::Kind::Button)
        SendMessageW(focus, BM_CLICK, 0, 0);
}

bool DesignedWindow::onActivate(WORD state)
{
    if (!m_focus.started())
        return false;
    // The default handling would set the focus to the frame itself, so it is skipped once a
    // control is remembered.
    m_focus.onActivate(state);
    return true;
}

void DesignedWindow::onFocus()
{
    m_focus.onFocus();
}

bool DesignedWindow::onClose()
{
    // During a step the window closes once the current call is back.
    return m_steps.closeAsked();
}

void DesignedWindow::onDestroy()
{
    // The one window of the program: closing it ends the message loop.
    PostQuitMessage(0);
}

// --- the contents' messages -------------------------------------------------

void DesignedWindow::onCommand(WORD id, WORD notification)
{
    const std::size_t row = m_controls.rowOfId(id);
    if (row == m_controls.size() || notification != BN_CLICKED)
        return;
    // BN_CLICKED is 0, the same value as a static's STN_CLICKED, so the notification alone does
    // not prove a button.
    if (m_controls.row(row).kind != design::Kind::Button)
        return;
    // The boxes the work shows take the focus away (a task-modal box
    // disables the window before it deactivates it): it comes back here.
    m_focus.remember();
    clicked(row);
    m_focus.restore();
}

LRESULT DesignedWindow::onControlColour(HDC dc, HWND control, UINT message)
{
    // A combo box's drop-down list asks for its colours under its own handle, which is no design
    // row's; for that message the lookup also accepts the list and gives the combo box's row.
    const std::size_t row = m_controls.rowOfHandle(control, message == WM_CTLCOLORLISTBOX);
    if (row == m_controls.size())
        return 0;
    return StyleCache::controlColour(dc, m_controls.style(row), message, m_window.background);
}

void DesignedWindow::onMeasureItem(MEASUREITEMSTRUCT &item)
{
    // The structure carries no window handle, and the message first comes while the combo box is
    // still being created, so the row is found by ID.
    const std::size_t row = m_controls.rowOfId(item.CtlID);
    if (row < m_controls.size())
        measureComboItem(item, m_controls.row(row));
}

void DesignedWindow::onDrawItem(const DRAWITEMSTRUCT &item)
{
    const std::size_t row = m_controls.rowOfId(item.CtlID);
    if (row < m_controls.size())
        drawComboItem(item, m_controls.style(row));
}

// --- both's -------------------------------------------------------------------

bool DesignedWindow::onSetCursor()
{
    if (!m_face.isBusy())
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

void DesignedWindow::onEraseBackground(HDC dc, HWND hwnd)
{
    RECT area{};
    GetClientRect(hwnd, &area);
    // The brush belongs to the system and must not be deleted.
    FillRect(dc, &area, GetSysColorBrush(systemColourIndex(m_window.background)));
}

}  // namespace fiscal::win32
