/*
 * Starts a Win32 program, works its window from outside with messages and keystrokes, and reads
 * back what it shows. waitForWindow stores the main window that control lookups, key presses and
 * closing rely on, so it comes before them. A click's work can block on message boxes, so click
 * sends it from a second thread while closeBoxesUntil reads and closes the boxes; for key input,
 * boxesOfInput does the same by probing the program's message queue. Waiting is mostly polling
 * through waitUntil up to a deadline, and an unmet expectation is usually thrown as a Failure.
 */
#include "robot.h"

#include <algorithm>

namespace robot {
namespace {

constexpr int kBoxTextId = 0xFFFF;  // a message box's text control
constexpr DWORD kPollMs = 5;

// GetLastError is kept per thread and later API calls may change it, so call this right after the
// call that failed.
std::string lastError(const char *what)
{
    return std::string(what) + " (error " + std::to_string(GetLastError()) + ")";
}

std::wstring windowText(HWND hwnd)
{
    // WM_GETTEXT, so it works across processes for any control.
    const LRESULT length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    // WM_GETTEXT counts the ending null in the buffer size, hence the extra unit.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // The copied count leaves out the null and may be lower than the length reported before, so
    // the string is cut to what really came.
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring className(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// Keeps an event on one line and its quotes unambiguous: a quote or backslash gets a backslash
// before it, and a newline becomes the two characters \n.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

// An environment block: the robot's own, changed as asked.
std::wstring environmentBlock(const std::map<std::wstring, std::wstring> &changes)
{
    std::map<std::wstring, std::wstring> variables;
    wchar_t *own = GetEnvironmentStringsW();
    for (const wchar_t *entry = own; *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring_view line(entry);
        const std::size_t equals = line.find(L'=', 1);  // "=C:=C:\..." entries start with '='
        if (equals != std::wstring_view::npos)
            variables[std::wstring(line.substr(0, equals))] = line.substr(equals + 1);
    }
    FreeEnvironmentStringsW(own);
    for (const auto &[name, value] : changes) {
        // An empty value asks for the variable to be removed, not set to nothing.
        if (value.empty())
            variables.erase(name);
        else
            variables[name] = value;
    }
    // Each entry ends in a null and one more null ends the block: A=1, null, B=2, null, null.
    std::wstring block;
    for (const auto &[name, value] : variables)
        block += name + L'=' + value + L'\0';
    return block + L'\0';
}

// Polls `condition` until it holds or the deadline passes.
template <class Condition>
bool waitUntil(Condition condition, Clock::time_point deadline = Clock::now() + kPatience)
{
    // The condition is tested before the clock, so one that already holds costs no sleep, and one
    // that comes true during the last sleep still counts.
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        SleepEx(kPollMs, FALSE);
    }
    return true;
}

// Thread body for a click. SendMessageW returns only once the button's work is done, so the end of
// this thread, seen through its handle, tells that the click is over.
DWORD WINAPI clickButton(void *button)
{
    SendMessageW(static_cast<HWND>(button), BM_CLICK, 0, 0);
    return 0;
}

// Passed through lParam as both the question and the answer of an EnumWindows run. `caption` is a
// view, so its text must outlive the enumeration.
struct FindWindow {
    DWORD process;
    std::wstring_view caption;
    HWND found = nullptr;
};

BOOL CALLBACK matchWindow(HWND hwnd, LPARAM lParam)
{
    auto *find = reinterpret_cast<FindWindow *>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    // The process is compared first, so that windowText sends messages only to windows of the
    // program under test and cannot hang on someone else's. Returning FALSE ends the enumeration
    // at the first match.
    if (process == find->process && IsWindowVisible(hwnd) && windowText(hwnd) == find->caption) {
        find->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct FindControl {
    int id;
    HWND found = nullptr;
};

// EnumChildWindows also visits nested children, so a control inside a panel is found; the first
// with the ID wins.
BOOL CALLBACK matchControl(HWND hwnd, LPARAM lParam)
{
    auto *find = reinterpret_cast<FindControl *>(lParam);
    if (GetDlgCtrlID(hwnd) == find->id) {
        find->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct FindText {
    std::wstring text;
    int id = 0;
};

// Compares the whole text exactly. With no match, `id` keeps its initial 0.
BOOL CALLBACK matchText(HWND hwnd, LPARAM lParam)
{
    auto *find = reinterpret_cast<FindText *>(lParam);
    if (windowText(hwnd) != find->text)
        return TRUE;
    find->id = GetDlgCtrlID(hwnd);
    return FALSE;
}

BOOL CALLBACK matchBox(HWND hwnd, LPARAM lParam)
{
    // #32770 is the class of every standard dialog, so the text control is what tells a message
    // box from the program's other dialogs.
    if (className(hwnd) == L"#32770" && GetDlgItem(hwnd, kBoxTextId) != nullptr) {
        *reinterpret_cast<HWND *>(lParam) = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK matchIcon(HWND hwnd, LPARAM lParam)
{
    // The box's icon is a static icon control; without an icon it is hidden or empty.
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    // The low style bits hold the control's type as a number, not as flags, so they are masked and
    // compared.
    if (className(hwnd) == L"Static" && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(hwnd) &&
        SendMessageW(hwnd, STM_GETICON, 0, 0) != 0) {
        *reinterpret_cast<bool *>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::string utf8(std::wstring_view text)
{
    // The conversion call rejects a length of zero, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // The first call only measures and the second writes. As the length is passed explicitly, no
    // null is added to the result.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

// The reverse of utf8, with the same measuring call first.
std::wstring wide(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), length);
    return out;
}

// Gives the log line of a box, such as: box critical "Title" "Text".
std::string describe(const Box &box)
{
    return "box " + box.icon + " " + quoted(box.caption) + " " + quoted(box.text);
}

Program::Program(const std::wstring &path, const std::map<std::wstring, std::wstring> &environment,
                 const std::wstring &folder, const std::vector<std::wstring> &arguments)
    : m_path(path)
{
    // The quoted path comes first because a program expects its own name as argument 0.
    std::wstring commandLine = L"\"" + path + L"\"";
    for (const std::wstring &argument : arguments) {
        if (argument.find(L'"') != std::wstring::npos)
            throw Failure("a quote in an argument of " + utf8(path));
        // Backslashes before the closing quote are doubled, else they escape it.
        const std::size_t text = argument.find_last_not_of(L'\\') + 1;
        commandLine += L" \"" + argument + std::wstring(argument.size() - text, L'\\') + L"\"";
    }
    std::wstring block = environmentBlock(environment);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CreateProcessW may write into the command line, so it gets a modifiable buffer. The flag
    // tells it that the environment block is UTF-16.
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, block.data(),
                        folder.empty() ? nullptr : folder.c_str(), &startup, &m_process))
        throw Failure(lastError(("cannot start " + utf8(path)).c_str()));
}

// Ends a program that still runs and waits until it is really gone, so that its files are no
// longer in use when the destructor returns.
Program::~Program()
{
    if (running()) {
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, INFINITE);
    }
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

bool Program::running() const
{
    // A process handle is signalled when the process ends, so a zero wait that times out means it
    // still runs.
    return WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

HWND Program::waitForWindow(std::wstring_view caption)
{
    // Start-up ends when the program first waits for input; the window may
    // still be on its way to the screen, so look until it is there.
    const auto deadline = Clock::now() + kStartPatience;
    // The deadline was taken before this wait, so both waits share it: what is spent here is no
    // longer available for finding the window.
    WaitForInputIdle(m_process.hProcess, static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(kStartPatience).count()));
    FindWindow find{m_process.dwProcessId, caption};
    const bool found = waitUntil([&] {
        find.found = nullptr;
        EnumWindows(&matchWindow, reinterpret_cast<LPARAM>(&find));
        // The program's end also stops the polling, so a crash at start-up is reported at once and
        // not after the whole patience.
        return find.found != nullptr || !running();
    }, deadline);
    if (!found || find.found == nullptr)
        throw Failure("expected a window \"" + utf8(caption) + "\", got " +
                      (running() ? "none" : "the program's end"));
    m_window = find.found;
    return m_window;
}

// Searches afresh on each call, so a control that the program has recreated is still found. Throws
// if there is none.
HWND Program::control(int id) const
{
    FindControl find{id};
    EnumChildWindows(m_window, &matchControl, reinterpret_cast<LPARAM>(&find));
    if (find.found == nullptr)
        throw Failure("expected a control with ID " + std::to_string(id) + ", got none");
    return find.found;
}

// Returns 0 when no control shows exactly this text; it does not throw as control() does.
int Program::controlWithText(std::string_view text) const
{
    FindText find{wide(text)};
    EnumChildWindows(m_window, &matchText, reinterpret_cast<LPARAM>(&find));
    return find.id;
}

std::string Program::text(int id) const
{
    return utf8(windowText(control(id)));
}

bool Program::visible(int id) const
{
    return IsWindowVisible(control(id)) != FALSE;
}

// Replaces the whole text in one message, without keystrokes. The copy supplies the ending null,
// which a string_view need not have.
void Program::type(int id, std::wstring_view text)
{
    const std::wstring copy(text);
    SendMessageW(control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str()));
}

void Program::pick(int id, int item)
{
    const HWND combo = control(id);
    // `item` counts from zero. Setting the selection by message sends no CBN_SELCHANGE, so the
    // notification is sent separately below.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    // As a user's pick, the owner hears of it.
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

std::vector<Box> Program::click(int id)
{
    // BM_CLICK returns once the click's work is done, and that work waits
    // for each box it shows: so the click is sent from a thread of its own
    // while this one closes the boxes.
    const HWND button = control(id);
    const HANDLE clicker = CreateThread(nullptr, 0, &clickButton, button, 0, nullptr);
    if (clicker == nullptr)
        throw Failure(lastError("no thread to click from"));
    std::vector<Box> boxes;
    try {
        // Closing the boxes is what lets the clicking thread finish. The handle is released
        // whether this returns or throws.
        boxes = closeBoxesUntil(clicker);
    } catch (...) {
        CloseHandle(clicker);
        throw;
    }
    CloseHandle(clicker);
    return boxes;
}

// Returns while the click's work may still be going on, so the caller can observe the program
// meanwhile. The handle then goes to finishClick, which closes it even when it throws.
HANDLE Program::startClick(int id)
{
    const HANDLE clicker = CreateThread(nullptr, 0, &clickButton, control(id), 0, nullptr);
    if (clicker == nullptr)
        throw Failure(lastError("no thread to click from"));
    return clicker;
}

// `look` is called on each polling round, with true while a box is visible.
std::vector<Box> Program::finishClick(HANDLE click, const std::function<void(bool boxUp)> &look)
{
    std::vector<Box> boxes;
    try {
        boxes = closeBoxesUntil(click, look);
    } catch (...) {
        CloseHandle(click);
        throw;
    }
    CloseHandle(click);
    return boxes;
}

// Clicks from the calling thread and closes no boxes, so a click whose work stops at a box would
// run into the timeout.
void Program::poke(int id)
{
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(control(id), BM_CLICK, 0, 0, SMTO_NORMAL,
                            static_cast<UINT>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  kPatience).count()),
                            &result) == 0)
        throw Failure("expected the click to be read, got no answer");
}

// WM_NULL does nothing, so the round trip measures how long the window's thread takes to get to
// its messages; it grows while that thread is busy.
std::chrono::microseconds Program::answerTime() const
{
    const auto sent = Clock::now();
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(m_window, WM_NULL, 0, 0, SMTO_NORMAL,
                            static_cast<UINT>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  kPatience).count()),
                            &result) == 0)
        throw Failure("expected the window to answer, got no answer");
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent);
}

bool Program::enabled(int id) const
{
    return IsWindowEnabled(control(id)) != FALSE;
}

bool Program::waitForDisabled(int id) const
{
    return waitUntil([&] { return !enabled(id); });
}

HCURSOR Program::pointAt(int id)
{
    RECT r{};
    // Aims at the centre: with left 100 and right 180 the pointer goes to x = 140.
    if (!GetWindowRect(control(id), &r) ||
        !SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2))
        throw Failure(lastError("expected the pointer to move onto the control"));
    HCURSOR shown = nullptr;
    if (!waitUntil([&] { return (shown = cursor()) != nullptr; }))
        throw Failure("expected a cursor over the control, got none");
    return shown;
}

HCURSOR Program::cursor() const
{
    // The cursor of the foreground window's thread: the program's, which
    // sets it for the window under the pointer.
    CURSORINFO info{};
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info) || (info.flags & CURSOR_SHOWING) == 0)
        return nullptr;
    return info.hCursor;
}

std::vector<Box> Program::closeBoxesUntil(HANDLE done,
                                         const std::function<void(bool boxUp)> &look)
{
    std::vector<Box> boxes;
    // Each box closed is progress: the patience runs from the last one.
    auto deadline = Clock::now() + kPatience;
    // This wait is also the pause between polls, and returns at once when `done` is signalled.
    while (WaitForSingleObject(done, kPollMs) == WAIT_TIMEOUT) {
        const HWND box = findBox();
        if (look) {
            // A box is looked at once it is on the screen, before it closes.
            if (box != nullptr)
                waitUntil([&] { return !IsWindow(box) || IsWindowVisible(box); });
            look(box != nullptr && IsWindowVisible(box));
        }
        if (box != nullptr) {
            boxes.push_back(readAndClose(box));
            deadline = Clock::now() + kPatience;
            // Skips the checks below: the next round first sees whether the work is done or
            // another box has come.
            continue;
        }
        if (!running())
            throw Failure("expected the program to carry on, got its end");
        if (Clock::now() > deadline)
            throw Failure("expected the click's work to end, got a program still busy");
    }
    return boxes;
}

// Looks only at windows of the program's first thread, the one CreateProcessW reported; a box
// shown by another thread is not seen.
HWND Program::findBox() const
{
    HWND box = nullptr;
    EnumThreadWindows(m_process.dwThreadId, &matchBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

Box Program::readAndClose(HWND box)
{
    // It may still be getting its text and coming onto the screen.
    if (!waitUntil([&] { return !IsWindow(box) || IsWindowVisible(box); }) || !IsWindow(box))
        throw Failure("expected a message box on the screen, got none");
    Box seen;
    seen.found = Clock::now();
    seen.caption = utf8(windowText(box));
    seen.text = utf8(windowText(GetDlgItem(box, kBoxTextId)));
    bool icon = false;
    EnumChildWindows(box, &matchIcon, reinterpret_cast<LPARAM>(&icon));
    seen.icon = icon ? "critical" : "none";
    const HWND ok = GetDlgItem(box, IDOK);
    if (ok == nullptr)
        throw Failure("expected an OK button in the box, got none");
    // Posted, not sent, so this thread does not wait inside the click. The wait that follows sees
    // to the closing, and keeps the next findBox from returning this same box again.
    PostMessageW(ok, BM_CLICK, 0, 0);
    if (!waitUntil([&] { return !IsWindow(box); }))
        throw Failure("expected the box to close on OK, got it still open");
    return seen;
}

std::vector<Box> Program::boxesOfInput()
{
    HWND box = nullptr;
    // Keys are handled some time after they are sent. Waiting for the first box keeps
    // closeBoxesUntilIdle from finding the program idle before it has read them.
    if (!waitUntil([&] { return (box = findBox()) != nullptr || !running(); }) || box == nullptr)
        throw Failure("expected a box from the keys' work, got none");
    return closeBoxesUntilIdle();
}

std::vector<Box> Program::closeBoxesUntilIdle()
{
    // Once a box has gone, the work carries on up to its next box or its
    // end; either way the program reads its queue again.
    std::vector<Box> boxes;
    // When idleWithoutBox returns false a box was up, and nothing but this thread is expected to
    // close it, so it is looked up again for reading.
    while (!idleWithoutBox()) {
        boxes.push_back(readAndClose(findBox()));
        if (!running())
            throw Failure("expected the program to carry on, got its end");
    }
    return boxes;
}

bool Program::idleWithoutBox()
{
    // A sent message is handled when the program next reads its queue: in
    // its own loop, or in a box's.
    DWORD_PTR result = 0;
    // The answer marks a point where the program is reading messages. Without it, findBox could
    // look between two boxes and miss the second.
    SendMessageTimeoutW(m_window, WM_NULL, 0, 0, SMTO_NORMAL,
                        static_cast<UINT>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              kPatience).count()),
                        &result);
    return findBox() == nullptr;
}

void Program::press(const std::vector<WORD> &keys)
{
    // SendInput delivers keys to whichever window is in the foreground, not to a chosen one.
    SetForegroundWindow(m_window);
    std::vector<INPUT> inputs;
    auto key = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    // Shift stays down for the keys after it and is released last: VK_SHIFT, VK_TAB gives Shift
    // down, Tab down, Tab up, Shift up.
    bool shift = false;
    for (WORD vk : keys) {
        if (vk == VK_SHIFT) {
            key(VK_SHIFT, false);
            shift = true;
            continue;
        }
        key(vk, false);
        key(vk, true);
    }
    if (shift)
        key(VK_SHIFT, true);
    // One call for the whole list keeps other input from slipping in between the keys. A lower
    // count means some were not inserted.
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        throw Failure(lastError("keys not sent"));
}

// Asks about the program's thread, since GetFocus would only see the robot's own. Returns 0 when
// no window there has the focus.
int Program::focus() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(m_process.dwThreadId, &info) || info.hwndFocus == nullptr)
        return 0;
    return GetDlgCtrlID(info.hwndFocus);
}

bool Program::waitForFocus(int id) const
{
    return waitUntil([&] { return focus() == id; });
}

// Losing the focus altogether counts as a change too, as focus() then returns 0.
bool Program::waitForFocusChange(int id) const
{
    return waitUntil([&] { return focus() != id; });
}

// Returns once the window has handled WM_CLOSE, whether or not the program ends; close() is the
// one that waits for the end.
void Program::askClose()
{
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(m_window, WM_CLOSE, 0, 0, SMTO_NORMAL,
                            static_cast<UINT>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  kPatience).count()),
                            &result) == 0)
        throw Failure("expected the window to read the close, got no answer");
}

DWORD Program::close()
{
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    if (!waitUntil([&] { return !running(); }))
        throw Failure("expected the program to end on closing its window, got it running");
    DWORD code = 0;
    // The exit code is final only after the process has ended, hence the wait first.
    GetExitCodeProcess(m_process.hProcess, &code);
    return code;
}

}  // namespace robot
