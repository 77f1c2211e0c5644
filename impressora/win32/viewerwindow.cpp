#include "viewerwindow.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "controlids.h"
#include "layout.h"
#include "saving.h"
#include "utf16_win32.h"

namespace viewer::win32 {
namespace {

using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;

constexpr wchar_t kClass[] = L"ImpressoraVirtual";

// One control of the window as the design places it.
struct ControlRow {
    int id;
    const wchar_t *windowClass;  // nullptr: the paper, a window of its own
    DWORD style;
    std::string text;
    std::optional<look::PaneId> pane;  // none: in the window itself
    look::Place place;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA |
                        LVS_SINGLESEL | LVS_SHOWSELALWAYS;

// Every control, in the keyboard's order, the panes' group boxes last.
std::vector<ControlRow> controlRows()
{
    using look::PaneId;
    std::vector<ControlRow> rows = {
        {kPaperView, nullptr, 0, "", PaneId::Paper, look::paper.view},
        {kPaperStatus, WC_STATICW, kChild | SS_LEFT, "", PaneId::Paper, look::paper.status},
        {kMemoryTable, WC_LISTVIEWW, kList | LVS_NOSORTHEADER, "", PaneId::Memory, look::memory.table},
        {kMemoryProblem, WC_STATICW, kChild | SS_LEFT, "", PaneId::Memory, look::memory.problem},
    };
    for (std::size_t i = 0; i < look::conditions.switches.size(); ++i) {
        const look::Switch &each = look::conditions.switches[i];
        rows.push_back({kFirstSwitch + int(i), WC_BUTTONW, kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                         each.text, PaneId::Conditions, each.place});
    }
    const std::vector<ControlRow> rest = {
        {kSlowLabel, WC_STATICW, kChild | SS_LEFT, look::conditions.slowText, PaneId::Conditions,
         look::conditions.slowLabel},
        {kSlowField, WC_EDITW, kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL, "",
         PaneId::Conditions, look::conditions.slowField},
        {kConditionsNote, WC_STATICW, kChild | SS_LEFT | SS_PATHELLIPSIS, "", PaneId::Conditions,
         look::conditions.note},
        {kFunctionLabel, WC_STATICW, kChild | SS_LEFT, look::calls.functionText, PaneId::Calls,
         look::calls.functionLabel},
        {kFunctionFilter, WC_COMBOBOXW, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "",
         PaneId::Calls, look::calls.functionFilter},
        {kFailuresOnly, WC_BUTTONW, kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
         look::calls.failuresOnlyText, PaneId::Calls, look::calls.failuresOnly},
        {kCallsTable, WC_LISTVIEWW, kList | LVS_NOSORTHEADER, "", PaneId::Calls, look::calls.table},
        {kSummaryLabel, WC_STATICW, kChild | SS_LEFT, look::calls.summaryText, PaneId::Calls,
         look::calls.summaryLabel},
        {kSummaryTable, WC_LISTVIEWW, kList | LVS_NOSORTHEADER, "", PaneId::Calls,
         look::calls.summaryTable},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    for (std::size_t i = 0; i < look::panes.size(); ++i)
        rows.push_back({kFirstPane + int(i), WC_BUTTONW, kChild | BS_GROUPBOX,
                         look::panes[i].title, std::nullopt, look::panes[i].place});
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
        const auto open = each.rfind('('), close = each.rfind(')');
        std::string patterns = open != std::string::npos && close > open
                                   ? each.substr(open + 1, close - open - 1) : "*";
        std::replace(patterns.begin(), patterns.end(), ' ', ';');
        if (patterns == "*")
            patterns = "*.*";
        result += wide(each) + L'\0' + wide(patterns) + L'\0';
        start = end + 2;
    }
    return result + L'\0';
}

// "12,3 ms", as the core writes durations.
std::string milliseconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", value);
    std::string result = text;
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

std::int64_t timeOfDayMs()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return ((now.wHour * 60 + now.wMinute) * 60 + now.wSecond) * 1000LL + now.wMilliseconds;
}

void addColumns(HWND list, std::span<const std::pair<std::string, int>> columns, const Layout &layout)
{
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::wstring title = wide(columns[i].first);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = title.data();
        column.cx = columns[i].second > 0 ? layout.scaled(columns[i].second) : layout.scaled(120);
        ListView_InsertColumn(list, int(i), &column);
    }
    if (!columns.empty() && columns.back().second == 0)
        ListView_SetColumnWidth(list, int(columns.size() - 1), LVSCW_AUTOSIZE_USEHEADER);
}

std::optional<std::string> chooseFolder(HWND owner, const std::string &title)
{
    const std::wstring text = wide(title);
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = text.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderW(&browse);
    if (chosen == nullptr)
        return std::nullopt;
    wchar_t path[MAX_PATH * 4] = {};
    const bool got = ::SHGetPathFromIDListEx(chosen, path, DWORD(std::size(path)), GPFIDL_DEFAULT);
    ::CoTaskMemFree(chosen);
    return got ? std::optional(narrow(path)) : std::nullopt;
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

    const HDC screen = ::GetDC(nullptr);
    m_dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    m_font = ::CreateFontIndirectW(&metrics.lfMessageFont);

    const Layout layout(m_dpi);
    RECT outer{0, 0, layout.scaled(look::window.client.width),
               layout.scaled(look::window.client.height)};
    // Not clipping its children: a group box paints only its frame and
    // caption, and the window's own background must show inside it.
    constexpr DWORD style = WS_OVERLAPPEDWINDOW;
    ::AdjustWindowRectEx(&outer, style, TRUE, WS_EX_CONTROLPARENT);
    m_view = std::make_unique<PrinterView>(files);
    ::CreateWindowExW(WS_EX_CONTROLPARENT, kClass, wide(look::caption(files.name)).c_str(), style,
                      CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                      outer.bottom - outer.top, nullptr, nullptr, instance, this);
    open(std::move(files));
}

ViewerWindow::~ViewerWindow()
{
    m_paper.reset();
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
    ::SetFocus(m_paper->handle());
}

LRESULT CALLBACK ViewerWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self = static_cast<ViewerWindow *>(
            reinterpret_cast<const CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->m_hwnd = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(self));
    }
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
    case WM_VSCROLL:
        if (reinterpret_cast<HWND>(lParam) == control(kSlowSpin))
            onSlowChanged();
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
            if (item.separatorBefore && ::GetMenuItemCount(popup) > 0)
                ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            const UINT id = kFirstCommand + UINT(item.command);
            std::string text = item.text;
            if (item.shortcut != nullptr) {
                text += std::string("\t") + item.shortcut;
                const std::string_view shortcut = item.shortcut;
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
    for (const ControlRow &row : controlRows()) {
        HWND made;
        if (row.windowClass == nullptr) {
            m_paper = std::make_unique<PaperView>(m_instance, m_hwnd, row.id, &m_view->tape(), m_dpi);
            made = m_paper->handle();
        } else {
            made = ::CreateWindowExW(0, row.windowClass, wide(row.text).c_str(), row.style, 0, 0,
                                     0, 0, m_hwnd, reinterpret_cast<HMENU>(INT_PTR(row.id)),
                                     m_instance, nullptr);
        }
        ::SendMessageW(made, WM_SETFONT, WPARAM(m_font), FALSE);
        if (row.style & BS_GROUPBOX)
            ::SetWindowPos(made, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    const Layout layout(m_dpi);
    const HWND spin = ::CreateWindowExW(
        0, UPDOWN_CLASSW, L"", kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
        0, 0, 0, 0, m_hwnd, reinterpret_cast<HMENU>(INT_PTR(kSlowSpin)), m_instance, nullptr);
    ::SendMessageW(spin, UDM_SETRANGE32, 0, look::conditions.slowMaximum);

    std::vector<std::pair<std::string, int>> columns;
    for (const look::Column &c : look::memory.columns)
        columns.emplace_back(c.title, c.width);
    addColumns(control(kMemoryTable), columns, layout);
    columns.clear();
    for (const look::CallColumnRow &c : look::calls.columns)
        columns.emplace_back(c.title, c.width);
    addColumns(control(kCallsTable), columns, layout);
    columns.clear();
    for (const look::SummaryColumnRow &c : look::calls.summary)
        columns.emplace_back(c.title, c.width);
    addColumns(control(kSummaryTable), columns, layout);
}

void ViewerWindow::onSize()
{
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    if (client.right == 0 || m_paper == nullptr)
        return;  // minimized
    const Layout layout(m_dpi);
    const SIZE growth{client.right - layout.scaled(look::window.client.width),
                      client.bottom - layout.scaled(look::window.client.height)};
    HDWP moves = ::BeginDeferWindowPos(32);
    const auto move = [&](int id, RECT r, int extraHeight = 0) {
        moves = ::DeferWindowPos(moves, control(id), nullptr, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top + extraHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // A journal alone: the calls pane alone, in the whole window.
    const bool alone = m_view->files().journalOnly();
    const auto placeOf = [alone](look::PaneId pane) -> const look::Place & {
        return alone && pane == look::PaneId::Calls ? look::calls.alone : look::pane(pane).place;
    };
    for (const ControlRow &row : controlRows()) {
        const std::optional<look::PaneId> pane =
            row.pane ? row.pane : std::optional(look::panes[std::size_t(row.id - kFirstPane)].id);
        ::ShowWindow(control(row.id), alone && pane != look::PaneId::Calls ? SW_HIDE : SW_SHOWNA);
        if (!row.pane) {
            move(row.id, layout.placed(placeOf(*pane), growth));
            continue;
        }
        const look::Place &paneAt = placeOf(*row.pane);
        const RECT paneRect = layout.placed(paneAt, growth);
        RECT r = layout.placed(row.place, Layout::growthOf(paneAt, growth));
        ::OffsetRect(&r, paneRect.left, paneRect.top);
        // A drop-down list's height is its list's, open.
        move(row.id, r, row.id == kFunctionFilter ? layout.scaled(240) : 0);
    }
    ::EndDeferWindowPos(moves);
    ::SendMessageW(control(kSlowSpin), UDM_SETBUDDY, WPARAM(control(kSlowField)), 0);
    for (int table : {kCallsTable, kSummaryTable, kMemoryTable}) {
        const int last = Header_GetItemCount(ListView_GetHeader(control(table))) - 1;
        ListView_SetColumnWidth(control(table), last, LVSCW_AUTOSIZE_USEHEADER);
    }
}

void ViewerWindow::onMinMaxInfo(MINMAXINFO &info) const
{
    const Layout layout(m_dpi);
    RECT outer{0, 0, layout.scaled(look::window.client.width),
               layout.scaled(look::window.client.height)};
    ::AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_CONTROLPARENT);
    info.ptMinTrackSize = {outer.right - outer.left, outer.bottom - outer.top};
}

void ViewerWindow::onCommand(int id, WORD code)
{
    if (id >= kFirstCommand && id <= kFirstCommand + int(look::Command::Quit))
        onMenu(look::Command(id - kFirstCommand));
    else if (id >= kFirstSwitch && id < kFirstSwitch + int(look::conditions.switches.size()))
        onSwitch(std::size_t(id - kFirstSwitch));
    else if (id == kSlowField && code == EN_KILLFOCUS)
        onSlowChanged();
    else if (id == IDOK && ::GetFocus() == control(kSlowField))
        onSlowChanged();  // Enter in the field
    else if ((id == kFunctionFilter && code == CBN_SELCHANGE) || (id == kFailuresOnly && code == BN_CLICKED))
        onFilterChanged();
    else if (id == kPaperView && code == PaperView::kSelected)
        onPaperSelected();
    else if (id == kPaperView && code == PaperView::kFollowing)
        showPaperStatus();
}

LRESULT ViewerWindow::onNotify(NMHDR &header)
{
    switch (header.code) {
    case LVN_GETDISPINFOW:
        onDisplayInfo(reinterpret_cast<NMLVDISPINFOW &>(header));
        return 0;
    case NM_CUSTOMDRAW:
        return onCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW &>(header));
    case LVN_ITEMCHANGED: {
        const auto &change = reinterpret_cast<NMLISTVIEW &>(header);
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
        for (const KnownFolder &known : knownFolders())
            if (known.program == program)
                open(filesInFolder(known.folder));
        break;
    }
    case C::OpenOtherFolder:
        if (auto folder = chooseFolder(m_hwnd, look::opening.chooseText))
            open(filesInFolder(*folder));
        break;
    case C::OpenJournal: {
        const std::wstring filter = dialogFilter(look::opening.journalFilter);
        wchar_t path[MAX_PATH * 4] = {};
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = m_hwnd;
        dialog.lpstrFilter = filter.c_str();
        dialog.lpstrFile = path;
        dialog.nMaxFile = DWORD(std::size(path));
        dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
        if (::GetOpenFileNameW(&dialog))
            open(journalAlone(narrow(path)));
        break;
    }
    case C::Quit:
        ::DestroyWindow(m_hwnd);
        break;
    default:
        save(command);
        break;
    }
}

void ViewerWindow::open(PrinterFiles files)
{
    m_watch.reset();
    m_view = std::make_unique<PrinterView>(std::move(files));
    m_watch = std::make_unique<ChangeWatch>(std::vector<std::string>{
        m_view->files().tape, m_view->files().journal, m_view->files().state,
        m_view->files().control});
    m_rowCache.reset();
    m_markedCall.reset();
    m_functions.clear();
    const HWND filter = control(kFunctionFilter);
    ::SendMessageW(filter, CB_RESETCONTENT, 0, 0);
    ::SendMessageW(filter, CB_ADDSTRING, 0, LPARAM(wide(look::calls.everyFunction).c_str()));
    ::SendMessageW(filter, CB_SETCURSEL, 0, 0);
    m_filter = {};
    ::SendMessageW(control(kFailuresOnly), BM_SETCHECK, BST_UNCHECKED, 0);
    const bool conditions = !m_view->files().control.empty();
    for (std::size_t i = 0; i < look::conditions.switches.size(); ++i)
        ::EnableWindow(control(kFirstSwitch + int(i)), conditions);
    ::EnableWindow(control(kSlowField), conditions);
    ::EnableWindow(control(kSlowSpin), conditions);
    m_paper->setTape(&m_view->tape());
    showCaption();
    showConditionsNote({});
    showCalls(true);
    showMemory();
    onSize();
    refresh();
}

const std::vector<void *> &ViewerWindow::changeHandles() const { return m_watch->handles(); }

DWORD ViewerWindow::waitMilliseconds() const
{
    if (m_more)
        return 0;  // a large file read in parts
    if (!m_watch->notifies())
        return 250;  // a file system that does not notify: read on a timer
    if (m_view->calls().runningCount() > 0)
        return 100;  // a running call's time so far
    return INFINITE;
}

void ViewerWindow::changed(void *handle)
{
    m_watch->rearm(handle);
    refresh();
}

void ViewerWindow::refresh()
{
    const Refreshed refreshed = m_view->refresh();
    m_more = refreshed.more;
    if (refreshed.memory)
        showMemory();
    if (refreshed.conditions)
        showConditions();
    // A large file comes in parts: the paper and the calls are shown once
    // its last part is in, as each showing costs the list view and the roll
    // time in proportion to all the lines (and the summary sorts every
    // call's duration).
    m_pending.tape |= refreshed.tape;
    m_pending.tapeRestarted |= refreshed.tapeRestarted;
    m_pending.calls |= refreshed.calls;
    m_pending.callsRestarted |= refreshed.callsRestarted;
    if (m_more)
        return;
    const Refreshed shown = std::exchange(m_pending, {});
    if (shown.tape) {
        m_paper->tapeChanged(shown.tapeRestarted);
        showPaperStatus();
    }
    if (shown.calls)
        showCalls(shown.callsRestarted);
}

void ViewerWindow::showCaption()
{
    ::SetWindowTextW(m_hwnd, wide(look::caption(m_view->files().name)).c_str());
}

void ViewerWindow::showPaperStatus()
{
    const char *text = m_view->tape().lineCount() == 0 ? look::paper.empty
                       : m_paper->following()          ? look::paper.following
                                                       : look::paper.paused;
    ::SetWindowTextW(control(kPaperStatus), wide(text).c_str());
}

void ViewerWindow::showMemory()
{
    const MemoryView &memory = m_view->memory();
    const HWND table = control(kMemoryTable);
    ListView_SetItemCountEx(table, int(memory.rows().size()), LVSICF_NOSCROLL);
    ::InvalidateRect(table, nullptr, FALSE);
    ::SetWindowTextW(control(kMemoryProblem), wide(memory.problem()).c_str());
}

void ViewerWindow::showCalls(bool restarted)
{
    const Calls &calls = m_view->calls();
    m_rowCache.reset();
    const HWND filter = control(kFunctionFilter);
    const std::vector<std::string> functions = calls.functions();
    if (restarted && m_functions.size() > functions.size()) {
        m_functions.clear();
        while (::SendMessageW(filter, CB_GETCOUNT, 0, 0) > 1)
            ::SendMessageW(filter, CB_DELETESTRING, 1, 0);
    }
    for (std::size_t i = m_functions.size(); i < functions.size(); ++i) {
        m_functions.push_back(wide(functions[i]));
        ::SendMessageW(filter, CB_ADDSTRING, 0, LPARAM(m_functions.back().c_str()));
    }
    const bool filtered = !m_filter.function.empty() || m_filter.failuresOnly;
    if (filtered)
        m_filtered = calls.filtered(m_filter);
    const HWND table = control(kCallsTable);
    const int before = ListView_GetItemCount(table);
    const bool atEnd = before == 0 ||
                       ListView_GetTopIndex(table) + ListView_GetCountPerPage(table) >= before;
    const int count = int(filtered ? m_filtered.size() : calls.count());
    ListView_SetItemCountEx(table, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    ::InvalidateRect(table, nullptr, FALSE);
    if (atEnd && count > 0)
        ListView_EnsureVisible(table, count - 1, FALSE);  // follows the journal

    m_summary = calls.summary();
    ListView_SetItemCountEx(control(kSummaryTable), int(m_summary.size()), LVSICF_NOSCROLL);
    ::InvalidateRect(control(kSummaryTable), nullptr, FALSE);
}

void ViewerWindow::showConditions()
{
    const Conditions &now = m_view->conditions();
    for (std::size_t i = 0; i < look::conditions.switches.size(); ++i)
        ::SendMessageW(control(kFirstSwitch + int(i)), BM_SETCHECK,
                       now.*look::conditions.switches[i].condition ? BST_CHECKED : BST_UNCHECKED, 0);
    if (::GetFocus() != control(kSlowField))
        ::SetWindowTextW(control(kSlowField), std::to_wstring(now.slowMilliseconds).c_str());
}

void ViewerWindow::showConditionsNote(const std::string &error)
{
    std::string note;
    if (m_view->files().control.empty())
        note = look::conditions.none;
    else if (error.empty())
        note = look::conditions.writtenTo + m_view->files().control;
    else
        note = look::conditions.writeFailed + error;
    ::SetWindowTextW(control(kConditionsNote), wide(note).c_str());
}

void ViewerWindow::onSwitch(std::size_t index)
{
    Conditions wanted = m_view->conditions();
    wanted.*look::conditions.switches[index].condition =
        ::SendMessageW(control(kFirstSwitch + int(index)), BM_GETCHECK, 0, 0) == BST_CHECKED;
    showConditionsNote(m_view->setConditions(wanted));
    showConditions();
}

void ViewerWindow::onSlowChanged()
{
    if (m_view->files().control.empty())
        return;
    wchar_t text[32] = {};
    ::GetWindowTextW(control(kSlowField), text, int(std::size(text)));
    Conditions wanted = m_view->conditions();
    wanted.slowMilliseconds = std::min<long>(std::wcstol(text, nullptr, 10), look::conditions.slowMaximum);
    if (wanted.slowMilliseconds == m_view->conditions().slowMilliseconds)
        return;
    showConditionsNote(m_view->setConditions(wanted));
}

void ViewerWindow::onFilterChanged()
{
    const int chosen = int(::SendMessageW(control(kFunctionFilter), CB_GETCURSEL, 0, 0));
    m_filter.function = chosen > 0 && std::size_t(chosen) <= m_functions.size()
                            ? narrow(m_functions[chosen - 1]) : std::string();
    m_filter.failuresOnly =
        ::SendMessageW(control(kFailuresOnly), BM_GETCHECK, 0, 0) == BST_CHECKED;
    ListView_SetItemState(control(kCallsTable), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    showCalls(false);
}

std::size_t ViewerWindow::callOfItem(int item) const
{
    const bool filtered = !m_filter.function.empty() || m_filter.failuresOnly;
    return filtered ? m_filtered.at(std::size_t(item)) : std::size_t(item);
}

std::optional<int> ViewerWindow::itemOfCall(std::size_t call) const
{
    const bool filtered = !m_filter.function.empty() || m_filter.failuresOnly;
    if (!filtered)
        return call < m_view->calls().count() ? std::optional(int(call)) : std::nullopt;
    const auto at = std::lower_bound(m_filtered.begin(), m_filtered.end(), call);
    if (at == m_filtered.end() || *at != call)
        return std::nullopt;
    return int(at - m_filtered.begin());
}

const CallRow &ViewerWindow::callRow(std::size_t call) const
{
    if (!m_rowCache || m_rowCache->first != call || m_rowCache->second.running)
        m_rowCache.emplace(call, m_view->calls().row(call, timeOfDayMs()));
    return m_rowCache->second;
}

// A printed line selects the call that printed it.
void ViewerWindow::onPaperSelected()
{
    const std::size_t line = m_paper->selectedLine();
    m_markedCall = m_view->callOfLine(line);
    const HWND table = control(kCallsTable);
    m_linking = true;
    ListView_SetItemState(table, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (m_markedCall) {
        if (const auto item = itemOfCall(*m_markedCall)) {
            ListView_SetItemState(table, *item, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            ListView_EnsureVisible(table, *item, FALSE);
        }
    }
    m_linking = false;
    ::InvalidateRect(table, nullptr, FALSE);
}

// A call marks the lines it printed.
void ViewerWindow::onCallSelected(int item)
{
    if (m_linking)
        return;
    const std::size_t call = callOfItem(item);
    m_markedCall = call;
    const auto [first, count] = m_view->linesOfCall(call);
    m_paper->mark(first, count);
    showPaperStatus();
}

void ViewerWindow::onDisplayInfo(NMLVDISPINFOW &info)
{
    LVITEMW &item = info.item;
    if (!(item.mask & LVIF_TEXT))
        return;
    std::string text;
    const std::size_t row = std::size_t(item.iItem);
    switch (info.hdr.idFrom) {
    case kMemoryTable: {
        const auto &rows = m_view->memory().rows();
        if (row < rows.size())
            text = item.iSubItem == 0 ? std::string(std::size_t(rows[row].depth) * 4, ' ') + rows[row].label
                                      : rows[row].value;
        break;
    }
    case kCallsTable: {
        const CallRow &call = callRow(callOfItem(item.iItem));
        switch (look::calls.columns[std::size_t(item.iSubItem)].id) {
        case look::CallColumn::Time: text = call.time; break;
        case look::CallColumn::Function: text = call.function; break;
        case look::CallColumn::Arguments: text = call.arguments; break;
        case look::CallColumn::Answer: text = call.answer; break;
        case look::CallColumn::Duration: text = call.duration; break;
        case look::CallColumn::Notes: text = call.notes; break;
        }
        break;
    }
    case kSummaryTable: {
        if (row >= m_summary.size())
            break;
        const auto &figures = m_summary[row];
        const bool timed = figures.timed > 0;
        switch (look::calls.summary[std::size_t(item.iSubItem)].id) {
        case look::SummaryColumn::Function: text = figures.function; break;
        case look::SummaryColumn::Calls: text = std::to_string(figures.calls); break;
        case look::SummaryColumn::Failures: text = std::to_string(figures.failures); break;
        case look::SummaryColumn::Shortest: text = timed ? milliseconds(figures.shortest) : ""; break;
        case look::SummaryColumn::Median: text = timed ? milliseconds(figures.median) : ""; break;
        case look::SummaryColumn::Longest: text = timed ? milliseconds(figures.longest) : ""; break;
        }
        break;
    }
    default:
        return;
    }
    m_displayText = wide(text);
    lstrcpynW(item.pszText, m_displayText.c_str(), item.cchTextMax);
}

LRESULT ViewerWindow::onCustomDraw(NMLVCUSTOMDRAW &draw)
{
    const UINT_PTR table = draw.nmcd.hdr.idFrom;
    if (table != kCallsTable && table != kMemoryTable)
        return CDRF_DODEFAULT;
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    const std::size_t item = draw.nmcd.dwItemSpec;
    if (table == kMemoryTable) {
        const auto &rows = m_view->memory().rows();
        if (item < rows.size() && rows[item].changed)
            draw.clrTextBk = colour(look::memory.changed);
        return CDRF_NEWFONT;
    }
    const bool filtered = !m_filter.function.empty() || m_filter.failuresOnly;
    if (item >= (filtered ? m_filtered.size() : m_view->calls().count()))
        return CDRF_DODEFAULT;
    const std::size_t call = callOfItem(int(item));
    const CallRow &row = callRow(call);
    if (row.running)
        draw.clrText = colour(look::calls.running);
    else if (row.failed)
        draw.clrText = colour(look::calls.failed);
    else if (row.slow)
        draw.clrText = colour(look::calls.slow);
    if (m_markedCall == call)
        draw.clrTextBk = colour(look::calls.marked);
    return CDRF_NEWFONT;
}

void ViewerWindow::save(look::Command command)
{
    using C = look::Command;
    const Tape &tape = m_view->tape();
    const RollLayout layout(tape, m_paper->rollLook().metrics);
    std::size_t first = 0, count = tape.lineCount();
    std::int64_t top = 0, bottom = layout.height();
    const bool document = command == C::SaveDocumentPng || command == C::SaveDocumentText;
    if (document && layout.documentCount() > 0) {
        // The selected line's document, else the newest.
        const std::size_t selected = m_paper->selectedLine();
        const std::size_t index = selected < tape.lineCount() ? layout.documentOf(selected)
                                                              : layout.documentCount() - 1;
        const RollLayout::Piece piece = layout.piece(index);
        top = piece.top;
        bottom = piece.bottom;
        first = tape.documentCount() > 0 ? tape.document(index).firstLine : 0;
        count = tape.documentCount() > 0 ? tape.document(index).lineCount : tape.lineCount();
    }
    if (tape.lineCount() == 0) {
        ::MessageBoxW(m_hwnd, wide(look::saving.nothing).c_str(), wide(look::kProgramName).c_str(),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    const look::SaveFormat format = look::saveFormat(command);
    const std::wstring filter = dialogFilter(format.filter);
    const std::wstring extension = wide(format.extension);
    wchar_t path[MAX_PATH * 4] = {};
    lstrcpynW(path, wide(document ? look::saving.documentName : look::saving.rollName).c_str(),
              int(std::size(path)));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = m_hwnd;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = DWORD(std::size(path));
    dialog.lpstrDefExt = extension.c_str();
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    if (!::GetSaveFileNameW(&dialog))
        return;
    const bool picture = command == C::SaveDocumentPng || command == C::SaveRollPng;
    const std::string error = picture ? savePicture(path, tape, m_paper->rollLook(), top, bottom)
                                      : saveText(path, tape.text(first, count));
    if (!error.empty())
        ::MessageBoxW(m_hwnd, wide(look::saving.failed + error).c_str(),
                      wide(look::kProgramName).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace viewer::win32
