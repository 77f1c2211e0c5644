/*
 * Runs the viewer's main window: it builds the menu and the panes, lays them out, hands them their
 * Windows messages and keeps them showing what PrinterView reads. Creating the window builds the
 * controls from within WM_CREATE; open() then points every pane at a new PrinterView and its
 * files, and can do so again for other files. After that, refresh() asks the view what changed and
 * has just the panes concerned show it. A line selected on the paper marks its call, and a
 * selected call marks its lines.
 */
#include "viewerwindow.h"

#include <commctrl.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "controlids.h"
#include "layout.h"
#include "ondemand.h"
#include "saving.h"
#include "utf16_win32.h"

namespace viewer::win32 {
namespace {

using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;

constexpr wchar_t kClass[] = L"ImpressoraVirtual";

// The panes' group boxes, beneath the controls: last in the keyboard's order.
std::vector<ControlRow> paneRows()
{
    std::vector<ControlRow> rows;
    // A box's id is kFirstPane plus its index in look::panes, and its row names no pane. onSize
    // relies on both to tell boxes from controls and to find a box's pane again.
    for (std::size_t i = 0; i < look::panes.size(); ++i)
        rows.push_back({kFirstPane + int(i), WC_BUTTONW, kChild | BS_GROUPBOX, look::panes[i].title,
                        std::nullopt, look::panes[i].place});
    return rows;
}

// "Diários (*.txt *.log);;Todos os arquivos (*)" as a file dialog's filter.
std::wstring dialogFilter(const std::string &filters)
{
    std::wstring result;
    std::size_t start = 0;
    while (start <= filters.size()) {
        std::size_t end = filters.find(";;", start);
        if (end == std::string::npos)
            end = filters.size();
        const std::string each = filters.substr(start, end - start);
        // The last parentheses count, so a label may have others before them. A filter without any
        // matches all files.
        const auto open = each.rfind('('), close = each.rfind(')');
        std::string patterns = open != std::string::npos && close > open
                                   ? each.substr(open + 1, close - open - 1) : "*";
        std::replace(patterns.begin(), patterns.end(), ' ', ';');
        if (patterns == "*")
            patterns = "*.*";
        // The nulls are added as single characters: as a string literal, L"\0" would count as
        // empty and add nothing.
        result += wide(each) + L'\0' + wide(patterns) + L'\0';
        // After the last filter `end` is the size, so `start` passes it and the loop ends.
        start = end + 2;
    }
    return result + L'\0';
}

// What a file is saved as: the name offered, and the extension a name typed without one gets.
struct SaveAs {
    std::string name;
    std::string extension;
};

// A file to open (one that exists), or with `saveAs` one to save to; none if cancelled.
std::optional<std::wstring> askForFile(HWND owner, const std::string &filters,
                                       const std::optional<SaveAs> &saveAs = std::nullopt)
{
    // The dialog structure keeps bare pointers, so the filter and the extension live in locals
    // until the dialog has closed.
    const std::wstring filter = dialogFilter(filters);
    const std::wstring extension = saveAs ? wide(saveAs->extension) : std::wstring();
    // Goes in as the name offered, cut to fit if too long, and comes back as the path chosen. When
    // opening, it starts empty.
    wchar_t path[MAX_PATH * 4] = {};
    if (saveAs)
        lstrcpynW(path, wide(saveAs->name).c_str(), int(std::size(path)));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = DWORD(std::size(path));
    dialog.lpstrDefExt = saveAs ? extension.c_str() : nullptr;
    dialog.Flags = OFN_PATHMUSTEXIST | (saveAs ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    ondemand::comOnThisThread();
    const bool chosen =
        saveAs ? ondemand::GetSaveFileNameW(&dialog) : ondemand::GetOpenFileNameW(&dialog);
    return chosen ? std::optional<std::wstring>(path) : std::nullopt;
}

// None if the user cancels, and none if the item chosen has no path in the file system.
std::optional<std::string> chooseFolder(HWND owner, const std::string &title)
{
    const std::wstring text = wide(title);
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = text.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    // The new dialog style needs COM started on this thread before the dialog is shown.
    ondemand::comOnThisThread();
    PIDLIST_ABSOLUTE chosen = ondemand::SHBrowseForFolderW(&browse);
    if (chosen == nullptr)
        return std::nullopt;
    wchar_t path[MAX_PATH * 4] = {};
    const bool got =
        ondemand::SHGetPathFromIDListEx(chosen, path, DWORD(std::size(path)), GPFIDL_DEFAULT);
    // The item list was allocated for the caller, so it is freed here whether or not a path was
    // found.
    ondemand::CoTaskMemFree(chosen);
    return got ? std::optional(narrow(path)) : std::nullopt;
}

// Where the window opens, frame included: the design's default in the work
// area, unless whoever started it gave a place or size.
struct Opened {
    int x, y, width, height;
};
Opened openedAt()
{
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const design::Rect outer =
        look::defaultOuter({work.left, work.top, work.right - work.left, work.bottom - work.top});
    Opened opened{outer.x, outer.y, outer.width, outer.height};
    STARTUPINFOW started{};
    started.cb = sizeof started;
    ::GetStartupInfoW(&started);
    // With CW_USEDEFAULT the system takes the starter's position from the startup information and
    // ignores y, as the window is not created visible. The width below works the same way for the
    // height.
    if (started.dwFlags & STARTF_USEPOSITION)
        opened.x = CW_USEDEFAULT;
    if (started.dwFlags & STARTF_USESIZE)
        opened.width = CW_USEDEFAULT;
    return opened;
}

}  // namespace

ViewerWindow::ViewerWindow(HINSTANCE instance, PrinterFiles files) : m_instance(instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = kClass;
    ::RegisterClassExW(&windowClass);

    // The dpi and the font must be ready before the window is created, as the panes are built with
    // them during that call.
    const HDC screen = ::GetDC(nullptr);
    m_dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    m_font = ::CreateFontIndirectW(&metrics.lfMessageFont);

    // Not clipping its children: a group box paints only its frame and
    // caption, and the window's own background must show inside it.
    // Smaller than designed, the panes scroll.
    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;
    // WM_CREATE arrives inside CreateWindowExW, and the paper pane made there takes the address of
    // this view's tape. `files` is copied here because the caption and open() still need it;
    // open() then puts its own view in this one's place.
    m_view = std::make_unique<PrinterView>(files);
    const Opened at = openedAt();
    ::CreateWindowExW(WS_EX_CONTROLPARENT, kClass, wide(look::caption(files.name)).c_str(), style,
                      at.x, at.y, at.width, at.height, nullptr, nullptr, instance, this);
    open(std::move(files));
}

ViewerWindow::~ViewerWindow()
{
    // With m_paper gone, onCommand drops the notifications that controls may still send while the
    // window is being destroyed.
    m_paper.reset();
    // Null if the user has already closed the window, as WM_NCDESTROY clears it. The font is
    // deleted last, after the controls that use it.
    if (m_hwnd != nullptr)
        ::DestroyWindow(m_hwnd);
    if (m_accelerators != nullptr)
        ::DestroyAcceleratorTable(m_accelerators);
    ::DeleteObject(m_font);
}

void ViewerWindow::show(int showCommand)
{
    ::ShowWindow(m_hwnd, showCommand);
    ::UpdateWindow(m_hwnd);
    ::SetFocus(m_paper->roll().handle());
}

LRESULT CALLBACK ViewerWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The constructor passed `this` as the creation parameter. m_hwnd is set here and not from
    // CreateWindowExW's result, because WM_CREATE needs it before that call returns.
    if (message == WM_NCCREATE) {
        auto *self = static_cast<ViewerWindow *>(
            reinterpret_cast<const CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->m_hwnd = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(self));
    }
    // Still null for a message that comes before WM_NCCREATE, such as the first WM_GETMINMAXINFO;
    // those get the default handling.
    auto *self = reinterpret_cast<ViewerWindow *>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self != nullptr ? self->message(message, wParam, lParam)
                           : ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT ViewerWindow::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        onCreate();
        return 0;
    case WM_SIZE:
        onSize();
        return 0;
    case WM_GETMINMAXINFO:
        onMinMaxInfo(*reinterpret_cast<MINMAXINFO *>(lParam));
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return onNotify(*reinterpret_cast<NMHDR *>(lParam));
    case WM_HSCROLL:
        // lParam is zero for the window's own scroll bar and a control's handle otherwise. Without
        // this test a control's scrolling would move the panes.
        if (lParam == 0)
            onScroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        if (lParam == 0)
            onScroll(SB_VERT, LOWORD(wParam));
        else if (m_conditions != nullptr && ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kSlowSpin)
            m_conditions->slowScrolled();
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        m_hwnd = nullptr;  // gone: nothing more reaches this object
        return 0;
    default:
        return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

void ViewerWindow::onCreate()
{
    buildMenu();
    buildControls();
}

void ViewerWindow::buildMenu()
{
    const HMENU bar = ::CreateMenu();
    std::vector<ACCEL> accelerators;
    for (const look::Menu &menu : look::menus) {
        const HMENU popup = ::CreatePopupMenu();
        for (const look::MenuItem &item : menu.items) {
            if (item.linuxOnly)
                continue;
            // Asking for the count avoids a separator at the top of a menu whose earlier items
            // were all skipped.
            if (item.separatorBefore && ::GetMenuItemCount(popup) > 0)
                ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            // onCommand subtracts kFirstCommand again to get the command back.
            const UINT id = kFirstCommand + UINT(item.command);
            std::string text = item.text;
            if (item.shortcut != nullptr) {
                text += std::string("\t") + item.shortcut;
                const std::string_view shortcut = item.shortcut;
                // Handles just "Ctrl+" and one character: for "Ctrl+O", shortcut[5] is 'O', and a
                // capital letter or a digit is its own virtual key code. "Ctrl+F5", with 7
                // characters, would be shown in the menu but get no accelerator here.
                if (shortcut.starts_with("Ctrl+") && shortcut.size() == 6)
                    accelerators.push_back({FCONTROL | FVIRTKEY, WORD(shortcut[5]), WORD(id)});
            }
            ::AppendMenuW(popup, MF_STRING, id, wide(text).c_str());
        }
        ::AppendMenuW(bar, MF_POPUP, UINT_PTR(popup), wide(menu.title).c_str());
    }
    ::SetMenu(m_hwnd, bar);
    m_accelerators = ::CreateAcceleratorTableW(accelerators.data(), int(accelerators.size()));
}

void ViewerWindow::buildControls()
{
    const PaneParent parent{m_instance, m_hwnd, m_font, m_dpi};
    m_paper = std::make_unique<PaperPane>(parent, &m_view->tape(),
                                          [this](std::size_t line) { onPaperSelected(line); });
    m_memory = std::make_unique<MemoryPane>(parent);
    m_conditions = std::make_unique<ConditionsPane>(parent);
    m_calls = std::make_unique<CallsPane>(parent);
    // The group boxes beneath every control: a control beneath its box is
    // clipped away by it.
    const std::vector<ControlRow> boxes = paneRows();
    createControls(parent, boxes);
    for (const ControlRow &box : boxes)
        ::SetWindowPos(parent.control(box.id), HWND_BOTTOM, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Filled last: while m_rows is empty, onSize does nothing, so a WM_SIZE that comes during the
    // building cannot reach panes not made yet.
    for (const auto &rows : {PaperPane::rows(), MemoryPane::rows(), ConditionsPane::rows(),
                             CallsPane::rows(), boxes})
        m_rows.insert(m_rows.end(), rows.begin(), rows.end());
}

void ViewerWindow::onSize()
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    if (client.right == 0 || m_rows.empty())
        return;  // minimized, or the controls not made yet
    const Layout layout(m_dpi);
    const SIZE designed{layout.scaled(look::window.client.width),
                        layout.scaled(look::window.client.height)};
    // Narrower or lower than designed, the panes keep their size and scroll;
    // a scroll bar shown or hidden resizes the client area again.
    for (const auto &[bar, length, page] : {std::tuple{SB_HORZ, designed.cx, client.right},
                                            std::tuple{SB_VERT, designed.cy, client.bottom}}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        // The range includes its last value. With 900 designed and 700 in view it is 0 to 899 with
        // a page of 700, so positions 0 to 200 can be reached; with 1000 in view the page covers
        // the range and Windows hides the bar.
        info.nMax = int(length) - 1;
        info.nPage = UINT(std::max(0L, page));
        ::SetScrollInfo(m_hwnd, bar, &info, TRUE);
    }
    ::GetClientRect(m_hwnd, &client);
    // Read back and not remembered, as a larger page or a smaller range may have pulled the
    // position in.
    m_scrolled = {::GetScrollPos(m_hwnd, SB_HORZ), ::GetScrollPos(m_hwnd, SB_VERT)};
    // What the client area has beyond the design, never below zero: 1000 for 900 designed gives
    // 100, while 700 gives 0 and leaves the rest to scrolling.
    const SIZE growth{std::max(0L, client.right - designed.cx), std::max(0L, client.bottom - designed.cy)};
    const auto placed = [&](const look::Place &place) {
        RECT r = layout.placed(place, growth);
        ::OffsetRect(&r, -m_scrolled.x, -m_scrolled.y);
        return r;
    };
    // Only what changes is moved or shown: at the start nearly nothing is,
    // and under Wine each change is a call of its server.
    HDWP moves = ::BeginDeferWindowPos(32);
    // GetWindowRect answers in screen coordinates, so the present place is mapped to the client
    // area before it is compared with the wanted one.
    const auto move = [&](int id, RECT r, int extraHeight = 0) {
        r.bottom += extraHeight;
        RECT now;
        ::GetWindowRect(control(id), &now);
        ::MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT *>(&now), 2);
        if (!::EqualRect(&now, &r))
            moves = ::DeferWindowPos(moves, control(id), nullptr, r.left, r.top, r.right - r.left,
                                     r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const auto show = [&](int id, bool shown) {
        // Reads the control's own style, as IsWindowVisible would also say no while the main
        // window is still hidden, and each control would then be shown anew.
        const bool visible = ::GetWindowLongPtrW(control(id), GWL_STYLE) & WS_VISIBLE;
        if (visible != shown)
            ::ShowWindow(control(id), shown ? SW_SHOWNA : SW_HIDE);
    };
    // A journal alone: the calls pane alone, in the whole window.
    const bool alone = m_view->files().journalOnly();
    const auto placeOf = [alone](look::PaneId pane) -> const look::Place & {
        return alone && pane == look::PaneId::Calls ? look::calls.alone : look::pane(pane).place;
    };
    for (const ControlRow &row : m_rows) {
        // A group box has no pane in its row, so its id gives the index: kFirstPane + 2 is the box
        // of look::panes[2].
        const std::optional<look::PaneId> pane =
            row.pane ? row.pane : std::optional(look::panes[std::size_t(row.id - kFirstPane)].id);
        show(row.id, !alone || pane == look::PaneId::Calls);
        if (!row.pane) {
            move(row.id, placed(placeOf(*pane)));
            continue;
        }
        // Inside its pane, a control moves or grows with what the pane
        // gained over its designed size (the calls pane alone, more).
        const RECT paneRect = placed(placeOf(*row.pane));
        const design::Rect &designed = look::pane(*row.pane).place.rect;
        // Compared with the scaled design: a pane designed 300 wide is 450 at 144 dpi, so one now
        // 500 wide has gained 50, which its controls share out by their own places.
        const SIZE gained{paneRect.right - paneRect.left - layout.scaled(designed.width),
                          paneRect.bottom - paneRect.top - layout.scaled(designed.height)};
        // Relative to the pane's corner at first. paneRect already has the scrolling taken off, so
        // moving by its corner is enough.
        RECT r = layout.placed(row.place, gained);
        ::OffsetRect(&r, paneRect.left, paneRect.top);
        // A drop-down list's height is its list's, open.
        move(row.id, r, row.id == kFunctionFilter || row.id == kCommonLines ? layout.scaled(240) : 0);
    }
    ::EndDeferWindowPos(moves);
    // The moves are applied by now, so the columns fitted below meet tables of their new size.
    m_conditions->placed(!alone);
    m_calls->fitColumns();
    m_memory->fitColumns();
    // The control lines' last column takes what is left.
    const HWND lines = control(kLinesTable);
    ListView_SetColumnWidth(lines, Header_GetItemCount(ListView_GetHeader(lines)) - 1,
                            LVSCW_AUTOSIZE_USEHEADER);
}

void ViewerWindow::onScroll(int bar, WORD request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_hwnd, bar, &info);
    const int line = Layout(m_dpi).scaled(16);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= int(info.nPage); break;
    case SB_PAGEDOWN: position += int(info.nPage); break;
    case SB_TOP: position = info.nMin; break;
    // Beyond the last position that can be reached, but SetScrollInfo limits it: 899 with a page
    // of 700 ends at 200.
    case SB_BOTTOM: position = info.nMax; break;
    case SB_THUMBTRACK:
    // The full 32-bit position while dragging; the one that comes with the message has just 16
    // bits.
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    default: return;
    }
    info.fMask = SIF_POS;
    info.nPos = position;
    ::SetScrollInfo(m_hwnd, bar, &info, TRUE);  // kept within the range
    // Setting the bar moves no control: onSize reads the position back and places them all by it.
    onSize();
}

void ViewerWindow::onMinMaxInfo(MINMAXINFO &info) const
{
    const Layout layout(m_dpi);
    info.ptMinTrackSize = {layout.scaled(look::window.smallest.width),
                           layout.scaled(look::window.smallest.height)};
}

// Commands run from kFirstCommand up to Quit, so Quit must stay the last of look::Command, or
// those after it would not reach onMenu. For the controls, testing the paper and the calls pane
// for null is enough, as they are the first and the last that buildControls makes.
void ViewerWindow::onCommand(int id, WORD code)
{
    if (id >= kFirstCommand && id <= kFirstCommand + int(look::Command::Quit))
        onMenu(look::Command(id - kFirstCommand));
    else if (m_paper == nullptr || m_calls == nullptr || m_conditions->command(id, code) ||
             m_memory->command(id, code) || m_paper->command(id, code))
        return;  // not made yet (or gone), or the conditions', the memory or the paper pane's
    else if ((id == kFunctionFilter && code == CBN_SELCHANGE) || (id == kFailuresOnly && code == BN_CLICKED))
        m_calls->filterChanged();
}

LRESULT ViewerWindow::onNotify(NMHDR &header)
{
    // The tables can notify while they are being created. The calls pane is made last, so once it
    // exists the others do too.
    if (m_calls == nullptr)
        return 0;
    // Four tables notify through here: memory and control lines have their own panes, while calls
    // and summary both go to the calls pane.
    const bool memory = header.idFrom == kMemoryTable, lines = header.idFrom == kLinesTable;
    if (!memory && !lines && header.idFrom != kCallsTable && header.idFrom != kSummaryTable)
        return header.code == NM_CUSTOMDRAW ? CDRF_DODEFAULT : 0;
    switch (header.code) {
    // The table asks for an item's text when it needs it, and the pane fills the structure in
    // place.
    case LVN_GETDISPINFOW: {
        auto &info = reinterpret_cast<NMLVDISPINFOW &>(header);
        if (memory)
            m_memory->displayInfo(info);
        else if (lines)
            m_conditions->displayInfo(info);
        else
            m_calls->displayInfo(info);
        return 0;
    }
    case NM_CUSTOMDRAW: {
        auto &draw = reinterpret_cast<NMLVCUSTOMDRAW &>(header);
        // The pane's answer must go back to the table, which decides by it whether to ask again
        // for each item or subitem.
        return memory ? m_memory->customDraw(draw)
               : lines ? m_conditions->customDraw(draw)
                       : m_calls->customDraw(draw);
    }
    case LVN_ITEMCHANGED: {
        const auto &change = reinterpret_cast<NMLISTVIEW &>(header);
        // Acts just when an item turns from unselected to selected. Losing the selection or
        // gaining the focus sends this notification too and must not mark lines again.
        if (header.idFrom == kCallsTable && (change.uNewState & LVIS_SELECTED) &&
            !(change.uOldState & LVIS_SELECTED))
            onCallSelected(change.iItem);
        return 0;
    }
    default:
        return 0;
    }
}

void ViewerWindow::onMenu(look::Command command)
{
    using C = look::Command;
    switch (command) {
    case C::OpenCupomtefFolder:
    case C::OpenKestaFolder: {
        const char *program = command == C::OpenCupomtefFolder ? "cupomtef" : "Kesta";
        // If no known folder belongs to the program, the files now open stay open.
        for (const KnownFolder &known : knownFolders())
            if (known.program == program)
                open(filesInFolder(known.folder));
        break;
    }
    case C::OpenOtherFolder:
        if (auto folder = chooseFolder(m_hwnd, look::opening.chooseText))
            open(filesInFolder(*folder));
        break;
    case C::OpenJournal:
        if (const auto path = askForFile(m_hwnd, look::opening.journalFilter))
            open(journalAlone(narrow(*path)));
        break;
    case C::Quit:
        ::DestroyWindow(m_hwnd);
        break;
    default:
        // Every command without a case of its own is taken as a save, so a new one of another kind
        // needs its case above.
        save(command);
        break;
    }
}

void ViewerWindow::open(PrinterFiles files)
{
    m_watch.reset();
    // The panes still point into the old view, destroyed here, until the setters below have run.
    // Nothing that makes a pane read its data may come in between, and a pane that holds a pointer
    // into the view needs its setter here.
    m_view = std::make_unique<PrinterView>(std::move(files));
    // Made after the view, whose files give the paths to watch.
    m_watch = std::make_unique<ChangeWatch>(std::vector<std::string>{
        m_view->files().tape, m_view->files().journal, m_view->files().state,
        m_view->files().control});
    m_paper->setTape(&m_view->tape());
    m_memory->setMemory(&m_view->memory());
    // Null tells the memory pane that a journal alone brings no snapshots.
    m_memory->setSnapshots(m_view->files().journalOnly() ? nullptr : &m_view->snapshots());
    m_calls->setCalls(&m_view->calls());
    m_conditions->setPrinter(m_view.get());
    showCaption();
    m_calls->show(true);
    m_memory->show();
    // The layout depends on whether the new files are a journal alone, so panes may have to be
    // hidden, shown or resized though the window kept its size.
    onSize();
    refresh();
}

// How long to wait for a change before reading again; the most pressing reason is tested first. A
// file still being read in parts wins over the 250 ms timer, and that over the 100 ms for a
// running call.
long ViewerWindow::waitMilliseconds() const
{
    if (m_more)
        return 0;  // a large file read in parts
    if (!m_watch->notifies())
        return 250;  // a file system that does not notify: read on a timer
    if (m_view->calls().runningCount() > 0)
        return 100;  // a running call's time so far
    return ChangeWatch::kNoEnd;
}

void ViewerWindow::changed()
{
    refresh();
}

void ViewerWindow::refresh()
{
    const Refreshed refreshed = m_view->refresh();
    m_more = refreshed.more;
    // Memory and conditions are shown at once, even when more parts are to come.
    if (refreshed.memory)
        m_memory->show();
    if (refreshed.conditions)
        m_conditions->show();
    // A large file comes in parts: the paper and the calls are shown once
    // its last part is in, as each showing costs the list view and the roll
    // time in proportion to all the lines (and the summary sorts every
    // call's duration).
    m_pending.tape |= refreshed.tape;
    // The flags add up over the parts: a restart reported with the first of three parts is still
    // known when the third is in and the panes are shown.
    m_pending.tapeRestarted |= refreshed.tapeRestarted;
    m_pending.calls |= refreshed.calls;
    m_pending.callsRestarted |= refreshed.callsRestarted;
    if (m_more)
        return;
    // Takes the gathered flags and clears them in one step, so the next round starts from none.
    const Refreshed shown = std::exchange(m_pending, {});
    if (shown.tape)
        m_paper->tapeChanged(shown.tapeRestarted);
    if (shown.tape || shown.calls)
        m_paper->roll().setPowerCuts(m_view->powerCuts());
    if (shown.calls) {
        m_conditions->offerCommonLines();
        m_calls->show(shown.callsRestarted);
    }
}

void ViewerWindow::showCaption()
{
    ::SetWindowTextW(m_hwnd, wide(look::caption(m_view->files().name)).c_str());
}

// A printed line selects the call that printed it.
void ViewerWindow::onPaperSelected(std::size_t line)
{
    m_calls->markCall(m_view->callOfLine(line));
}

// A call marks the lines it printed.
void ViewerWindow::onCallSelected(int item)
{
    // None if the row stands for no call; the marks on the paper then stay as they are.
    if (const std::optional<std::size_t> call = m_calls->picked(item)) {
        const auto [first, count] = m_view->linesOfCall(*call);
        m_paper->roll().mark(first, count);
        m_paper->showStatus();
    }
}

void ViewerWindow::save(look::Command command)
{
    using C = look::Command;
    const Tape &tape = m_view->tape();
    // Uses the roll's own metrics, the same that savePicture gets with the look, so the rows found
    // here fit the layout it makes for itself.
    const RollLayout layout(tape, m_paper->roll().rollLook().metrics);
    // The whole roll unless a document is asked for: lines for the text, pixel rows for the
    // picture.
    std::size_t first = 0, count = tape.lineCount();
    std::int64_t top = 0, bottom = layout.height();
    const bool document = command == C::SaveDocumentPng || command == C::SaveDocumentText;
    if (document && layout.documentCount() > 0) {
        // The selected line's document, else the newest.
        const std::size_t selected = m_paper->roll().selectedLine();
        // A selected line outside the tape means that none is selected.
        const std::size_t index = selected < tape.lineCount() ? layout.documentOf(selected)
                                                              : layout.documentCount() - 1;
        const RollLayout::Piece piece = layout.piece(index);
        top = piece.top;
        bottom = piece.bottom;
        // The layout can have a piece when the tape counts no documents; the text is then all the
        // lines.
        first = tape.documentCount() > 0 ? tape.document(index).firstLine : 0;
        count = tape.documentCount() > 0 ? tape.document(index).lineCount : tape.lineCount();
    }
    if (tape.lineCount() == 0) {
        ::MessageBoxW(m_hwnd, wide(look::saving.nothing).c_str(), wide(look::kProgramName).c_str(),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    const look::SaveFormat format = look::saveFormat(command);
    const auto path = askForFile(m_hwnd, format.filter,
                                 SaveAs{document ? look::saving.documentName : look::saving.rollName,
                                        format.extension});
    if (!path)
        return;
    const bool picture = command == C::SaveDocumentPng || command == C::SaveRollPng;
    const std::string error = picture ? savePicture(*path, tape, m_paper->roll().rollLook(), top, bottom,
                                                    m_view->powerCuts())
                                      : saveText(*path, tape.text(first, count));
    // Silent on success; otherwise the reason follows the general message.
    if (!error.empty())
        ::MessageBoxW(m_hwnd, wide(look::saving.failed + error).c_str(),
                      wide(look::kProgramName).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace viewer::win32
