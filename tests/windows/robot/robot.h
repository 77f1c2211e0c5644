// A user at the keyboard of a Win32 program, working from another process
// as Windows UI tests do: it starts the program, finds its window and
// controls, clicks, types, presses keys, reads texts and focus, and reads
// and closes every message box the program opens.
//
// Nothing waits for a fixed time: each wait polls for its condition until a
// deadline and fails with what it saw instead.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace robot {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kPatience{20};
// A program's start: the first start of a Wine program in an emulated
// machine alone takes up to about 35 s.
constexpr std::chrono::seconds kStartPatience{90};

// What went wrong, in "expected X, got Y" form where there is an expectation.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string utf8(std::wstring_view text);
std::wstring wide(std::string_view text);

// A message box as the user saw it: "none" or "critical" (stop icon).
struct Box {
    std::string icon;
    std::string caption;  // UTF-8
    std::string text;     // UTF-8
    Clock::time_point found;  // when the robot first saw it on the screen
};
// `box none "Kesta" "Comando OK!"`: the line the end-to-end logs compare.
std::string describe(const Box &box);

class Program {
public:
    // Starts `path` with the robot's environment plus `environment` (an
    // empty value removes a name), in `folder` when given, with `arguments`
    // (each quoted; none may hold a quote).
    Program(const std::wstring &path, const std::map<std::wstring, std::wstring> &environment,
            const std::wstring &folder = {}, const std::vector<std::wstring> &arguments = {});
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Waits for the program's visible top-level window with this caption.
    HWND waitForWindow(std::wstring_view caption);
    HWND window() const { return m_window; }

    // A control of the window by its control ID.
    HWND control(int id) const;
    // The control ID of the first control showing `text` (0: none does).
    int controlWithText(std::string_view text) const;
    std::string text(int id) const;
    bool visible(int id) const;
    void type(int id, std::wstring_view text);
    void pick(int id, int item);

    // Clicks the button and returns every box its work showed, in order,
    // each closed with its OK button, once the work has ended.
    std::vector<Box> click(int id);
    // Starts a click whose work goes on while the caller does other things;
    // finishClick() waits for its end, closing and returning its boxes;
    // `look`, when given, is called at each poll meanwhile, with whether a
    // box of the program's is up at that moment.
    HANDLE startClick(int id);
    std::vector<Box> finishClick(HANDLE click, const std::function<void(bool boxUp)> &look = {});
    // Sends a click and returns once it has been read: a click that starts
    // nothing, say during another's work, returns at once.
    void poke(int id);
    // How long the window took to answer a message sent to it.
    std::chrono::microseconds answerTime() const;
    bool enabled(int id) const;
    // Waits until control `id` is shown disabled; false when it stays enabled.
    bool waitForDisabled(int id) const;
    // Moves the mouse pointer to the middle of control `id` and returns the
    // cursor shown there once there is one.
    HCURSOR pointAt(int id);
    // The cursor shown where the pointer is (nullptr: none). A handle of the
    // program's own: it can be compared with one seen before, not with one
    // the robot loads.
    HCURSOR cursor() const;

    // Presses keys at the program's keyboard (its window brought to the
    // front first): each virtual key pressed and released in turn, except
    // VK_SHIFT, which is held down over the keys after it.
    void press(const std::vector<WORD> &keys);
    // After keys whose work shows boxes: waits for the first, then reads and
    // closes each box in turn until the work has ended.
    std::vector<Box> boxesOfInput();
    // The program is back in its message loop and shows no box.
    bool idleWithoutBox();

    // The control ID of the control that has the keyboard focus (0: none of ours).
    int focus() const;
    // Waits until the control `id` has the focus; false when it did not get it.
    bool waitForFocus(int id) const;
    // Waits until the focus is elsewhere than on `id`.
    bool waitForFocusChange(int id) const;

    // Closes the window as the user would and waits for the exit code.
    DWORD close();
    // Asks the window to close as the user would and returns once it has
    // read the request; the program may go on until its work lets it end.
    void askClose();
    bool running() const;
    const std::wstring &path() const { return m_path; }

private:
    std::vector<Box> closeBoxesUntil(HANDLE done,
                                     const std::function<void(bool boxUp)> &look = {});
    std::vector<Box> closeBoxesUntilIdle();
    HWND findBox() const;
    Box readAndClose(HWND box);

    std::wstring m_path;
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};

}  // namespace robot
