/*
 * Creates the window, builds its menu and panes while it is being created, and connects them to
 * the one open Session. Windows messages enter through message, which hands them to a small
 * handler or to the panes in turn. A change in the files goes through refresh, where refreshInto
 * calls back the show functions that update the panes. Opening another printer replaces the
 * session and the watch, and showSession points every pane at the new one. The panes keep pointers
 * into the session, so it must be replaced only through open.
 */
#include "mainwindow.h"

#include <commctrl.h>

#include <utility>

#include "controlids.h"
#include "filedialogs.h"
#include "menubar.h"
#include "saving.h"
#include "utf16_win32.h"
#include "windowlayout.h"
#include "windowprocedure.h"

namespace impressora::win32 {
namespace {

using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;

constexpr wchar_t kClass[] = L"ImpressoraVirtual";

// Each pane asked in turn, until one knows the control (a pane not made, or
// gone, is not asked).
template <class... Panes>
bool paneCommand(int id, WORD code, Panes *...panes)
{
    // The fold stops at the first pane that returns true, so the order of the arguments is the
    // order of asking and later panes never see a command already taken.
    return ((panes != nullptr && panes->command(id, code)) || ...);
}

template <class... Panes>
std::optional<LRESULT> paneNotify(NMHDR &header, Panes *...panes)
{
    // What ends the search is that there is a value, not what it is: a pane answering 0 has still
    // answered.
    std::optional<LRESULT> answer;
    ((panes != nullptr && (answer = panes->notify(header))) || ...);
    return answer;
}

}  // namespace

// CreateWindowExW sends WM_CREATE before it returns, and buildControls then uses the session, the
// font and the dpi, so all three must be set before it. showSession comes after, once the panes
// exist.
MainWindow::MainWindow(HINSTANCE instance, PrinterFiles files) : m_instance(instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &fiscal::win32::windowProcedure<MainWindow>;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A system colour given in place of a brush must be its index plus one.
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

    // Not clipping its children: a group box paints only its frame and
    // caption, and the window's own background must show inside it.
    // Smaller than designed, the panes scroll.
    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;
    // Made once, before the controls, which are made showing its files.
    m_session = std::make_unique<Session>(std::move(files));
    const Opened at = openedAt();
    ::CreateWindowExW(WS_EX_CONTROLPARENT, kClass, wide(design::caption(m_session->files().name)).c_str(),
                      style, at.x, at.y, at.width, at.height, nullptr, nullptr, instance, this);
    showSession();
}

MainWindow::~MainWindow()
{
    // Destroying the window makes its controls send last messages, such as a field losing the
    // focus. With m_paper gone, onCommand asks no pane about them. The font is deleted only after
    // the window and the controls drawn with it.
    m_paper.reset();
    // Null if the window was already destroyed, as by Quit: WM_NCDESTROY cleared it.
    if (m_hwnd != nullptr)
        ::DestroyWindow(m_hwnd);
    if (m_accelerators != nullptr)
        ::DestroyAcceleratorTable(m_accelerators);
    ::DeleteObject(m_font);
}

void MainWindow::show(int showCommand)
{
    ::ShowWindow(m_hwnd, showCommand);
    ::UpdateWindow(m_hwnd);
    ::SetFocus(m_paper->roll().handle());
}

LRESULT MainWindow::message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        // Kept this early so that onCreate already has the handle. The message still goes on to
        // DefWindowProcW, whose answer lets the creation continue.
        m_hwnd = hwnd;
        break;
    case WM_CREATE:
        onCreate();
        return 0;
    case WM_SIZE:
        onSize();
        return 0;
    case WM_GETMINMAXINFO:
        limitSize(*reinterpret_cast<MINMAXINFO *>(lParam), m_dpi);
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return onNotify(*reinterpret_cast<NMHDR *>(lParam));
    case WM_HSCROLL:
        if (lParam == 0)
            onScroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        // A null lParam means the window's own scroll bar; otherwise it is the control that
        // scrolled, here the slowness's arrows.
        if (lParam == 0)
            onScroll(SB_VERT, LOWORD(wParam));
        else if (m_conditions != nullptr)
            m_conditions->scrolled(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        m_hwnd = nullptr;  // gone: nothing more reaches this object
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void MainWindow::onCreate()
{
    const MenuBar menu = buildMenuBar();
    ::SetMenu(m_hwnd, menu.bar);
    // The menu bar goes with the window it is set on, but the accelerator table does not, so the
    // destructor frees it.
    m_accelerators = menu.accelerators;
    buildControls();
}

void MainWindow::buildControls()
{
    // The group boxes beneath every control (a control beneath its box is
    // clipped away by it): made last, and so last in the Z order.
    const std::vector<ControlRow> boxes = paneRows();
    std::vector<ControlRow> all;
    for (const auto &rows : {PaperPane::rows(), MemoryPane::rows(), ConditionsPane::rows(),
                             CallsPane::rows(), boxes})
        all.insert(all.end(), rows.begin(), rows.end());
    // The layout comes before the panes, since their PaneParent carries a pointer to it, and needs
    // the rows of all of them at once.
    m_layout = std::make_unique<WindowLayout>(m_hwnd, m_dpi, std::move(all), m_handles);
    m_layout->arrange(m_session->files().journalOnly());
    const PaneParent parent{m_instance, m_hwnd, m_font, m_dpi, m_layout.get(), &m_handles};
    m_paper = std::make_unique<PaperPane>(parent, &m_session->tape(),
                                          [this](std::size_t line) { onPaperSelected(line); });
    m_memory = std::make_unique<MemoryPane>(parent);
    m_conditions = std::make_unique<ConditionsPane>(parent);
    // The last pane made, which onNotify relies on: once m_calls is set, the other three are too.
    m_calls = std::make_unique<CallsPane>(parent, [this](std::size_t call) { onCallPicked(call); });
    createControls(parent, boxes);
}

void MainWindow::onSize()
{
    // Nothing is fitted unless the layout reports that it placed something. The null test covers a
    // size message that comes before the controls are made.
    if (m_layout != nullptr && m_layout->place(m_session->files().journalOnly()))
        fitPanes();
}

// What follows the controls' sizes: the spin beside its field, the columns.
void MainWindow::fitPanes()
{
    // A journal opened alone has no conditions to show, so the arrows are hidden along with their
    // field.
    m_conditions->placed(!m_session->files().journalOnly());
    m_calls->fitColumns();
    m_memory->fitColumns();
    m_conditions->fitColumns();
}

void MainWindow::onScroll(int bar, WORD request)
{
    // The layout records the new scroll position; onSize then places the controls by it.
    if (m_layout != nullptr && m_layout->scroll(bar, request))
        onSize();
}

void MainWindow::onCommand(int id, WORD code)
{
    // Menu IDs are tried first, so a pane is asked only about commands that are not the menu's.
    if (const std::optional<design::Command> command = menuCommand(id))
        onMenu(*command);
    else if (m_paper != nullptr && m_calls != nullptr)  // made, and not gone
        paneCommand(id, code, m_paper.get(), m_memory.get(), m_conditions.get(), m_calls.get());
}

LRESULT MainWindow::onNotify(NMHDR &header)
{
    // Controls can notify while they are still being made; until all the panes exist the answer is
    // 0.
    if (m_calls == nullptr)
        return 0;
    return paneNotify(header, m_paper.get(), m_memory.get(), m_conditions.get(), m_calls.get())
        .value_or(0);
}

void MainWindow::onMenu(design::Command command)
{
    using C = design::Command;
    switch (command) {
    case C::OpenCupomtefFolder:
    case C::OpenKestaFolder: {
        const char *program = command == C::OpenCupomtefFolder ? "cupomtef" : "Kesta";
        // Three outcomes: files to open, a folder that is missing and is named in a warning, or no
        // opening at all, which does nothing.
        const std::optional<KnownOpening> opening = openKnownFolder(program);
        if (opening && opening->files)
            open(*opening->files);
        else if (opening)
            ::MessageBoxW(m_hwnd, wide(design::opening.notFound + opening->missing).c_str(),
                          wide(design::kProgramName).c_str(), MB_OK | MB_ICONWARNING);
        break;
    }
    case C::OpenOtherFolder:
        if (auto folder = chooseFolder(m_hwnd, design::opening.chooseText))
            open(filesInFolder(*folder));
        break;
    case C::OpenJournal:
        if (const auto path = askForFile(m_hwnd, design::opening.journalFilter))
            open(journalAlone(narrow(*path)));
        break;
    case C::Quit:
        ::DestroyWindow(m_hwnd);
        break;
    // Every command without a case of its own is taken as one of the saves, so a new command that
    // saves nothing needs its case above.
    default:
        save(command);
        break;
    }
}

void MainWindow::open(PrinterFiles files)
{
    // The old folders are no longer watched once their session goes. From the next assignment
    // until showSession has given the panes their new pointers, they still point into the old
    // session, so nothing that uses a pane may come between.
    m_watch.reset();
    m_session = std::make_unique<Session>(std::move(files));
    showSession();
}

void MainWindow::showSession()
{
    // Watching starts before refresh() reads at the end: a change made during the reading is then
    // still signalled, where the opposite order could lose it.
    m_watch = std::make_unique<ChangeWatch>(watchedPaths(m_session->files()));
    const bool alone = m_session->files().journalOnly();
    const HMENU menu = ::GetMenu(m_hwnd);
    // Items are found by ID, kFirstCommand plus the command's number: command 3 is item 2003.
    for (const design::Menu &each : design::menus)
        for (const design::MenuItem &item : each.items)
            ::EnableMenuItem(menu, kFirstCommand + UINT(item.command),
                             MF_BYCOMMAND | (design::commandEnabled(item.command, alone) ? MF_ENABLED : MF_GRAYED));
    m_paper->setTape(&m_session->tape());
    m_memory->setMemory(&m_session->memory());
    m_memory->setSnapshots(m_session->offeredSnapshots());
    m_calls->setCalls(&m_session->calls());
    m_conditions->setPrinter(m_session.get());
    showCaption();
    m_calls->show(true);
    m_memory->show();
    // The layout may have nothing to move, but the columns must still be fitted to the new
    // printer's contents, so fitPanes is called whatever this returns.
    m_layout->place(alone);  // nothing to place for another printer of the same kind
    fitPanes();
    refresh();
}

long MainWindow::waitMilliseconds() const
{
    // The session decides when it wants to read again, told whether the watch can notify by
    // itself. No delay means waiting without end for a message or a change.
    const auto delay = m_session->nextRead(m_watch->notifies());
    return delay ? long(delay->count()) : ChangeWatch::kNoEnd;
}

void MainWindow::changed()
{
    refresh();
}

void MainWindow::refresh()
{
    // The window passes itself as the SessionView; as that base is private, only its own members
    // can do so.
    refreshInto(*m_session, *this);
}

void MainWindow::showMemory() { m_memory->show(); }
void MainWindow::showConditions() { m_conditions->show(); }
void MainWindow::showTape(bool restarted) { m_paper->tapeChanged(restarted); }
void MainWindow::showPowerCuts(const std::vector<std::size_t> &cuts) { m_paper->roll().setPowerCuts(cuts); }
void MainWindow::offerCommonLines() { m_conditions->offerCommonLines(); }
void MainWindow::showCalls(bool restarted) { m_calls->show(restarted); }
// No status line here: a journal line that cannot be read shows only as a
// call's row missing.
void MainWindow::showJournalProblem(const std::string &) {}

void MainWindow::showCaption()
{
    ::SetWindowTextW(m_hwnd, wide(design::caption(m_session->files().name)).c_str());
}

// A printed line selects the call that printed it.
void MainWindow::onPaperSelected(std::size_t line)
{
    // The reverse of onCallPicked: here a paper line finds its call, there a call finds its first
    // line and their count.
    m_calls->markCall(m_session->callOfLine(line));
}

// A call marks the lines it printed.
void MainWindow::onCallPicked(std::size_t call)
{
    const auto [first, count] = m_session->linesOfCall(call);
    m_paper->roll().mark(first, count);
}

void MainWindow::save(design::Command command)
{
    const Tape &tape = m_session->tape();
    const SaveScope scope = design::saveScope(command);
    // What is saved depends on the scope and the line selected on the roll. With nothing to cover,
    // the user is told before being asked for a file name.
    const std::optional<SaveCover> cover = saveCover(tape, scope, m_paper->roll().selectedLine());
    if (!cover) {
        ::MessageBoxW(m_hwnd, wide(design::saving.nothing).c_str(), wide(design::kProgramName).c_str(),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The roll's pixel rows: a document's piece of paper, or all of it.
    const RollLayout layout(tape, m_paper->roll().rollLook().metrics);
    const bool roll = scope == SaveScope::Roll;
    // A picture of the whole roll runs from row 0 to its full height; otherwise it runs from the
    // top of the first document's piece to the bottom of the last one's, the same piece when only
    // one document is covered.
    const std::int64_t top = roll ? 0 : layout.piece(cover->firstDocument).top;
    const std::int64_t bottom = roll ? layout.height() : layout.piece(cover->lastDocument).bottom;
    const design::SaveFormat format = design::saveFormat(command);
    const auto path = askForFile(m_hwnd, format.filter, SaveAs{design::offeredName(command), format.extension});
    // Cancelled: nothing is written and nothing said.
    if (!path)
        return;
    const bool picture = format.format == PaperFormat::Png;
    // The picture is cut by pixel rows, the text by the cover's lines. Both return an empty string
    // on success, so a message appears only on failure.
    const std::string error = picture ? savePicture(*path, tape, m_paper->roll().rollLook(), top, bottom,
                                                    m_session->powerCuts())
                                      : saveText(*path, tape.text(cover->firstLine, cover->lineCount));
    if (!error.empty())
        ::MessageBoxW(m_hwnd, wide(design::saving.failed + error).c_str(),
                      wide(design::kProgramName).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace impressora::win32
