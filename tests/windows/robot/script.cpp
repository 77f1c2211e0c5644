/*
 * Runs a test script line by line against a running program and gathers the log the tests compare.
 * Each line is split into a command, a control and the rest, and a chain of comparisons on the
 * command picks the call to make on Program. State that outlives a line sits in locals of
 * runScript: the click begun by `during`, the plain cursor, the look begun by `watch` and the
 * switch for box times. So `during` has to come before `ended`, and `pointer` before `watch`. A
 * missed expectation throws Failure, which ends the run and drops the log gathered so far.
 */
#include "script.h"

#include <chrono>
#include <map>
#include <utility>

namespace robot {
namespace {

struct Step {
    std::string command, control, rest;
};

// Only the first two spaces cut, so the rest keeps its own: `type name Ana Maria` gives "type",
// "name" and "Ana Maria". A doubled space after the command leaves the control empty.
Step parse(std::string_view line)
{
    Step step;
    const std::size_t first = line.find(' ');
    // Without a space `first` is npos, and substr then takes the whole line.
    step.command = line.substr(0, first);
    if (first == std::string_view::npos)
        return step;
    const std::string_view args = line.substr(first + 1);
    const std::size_t second = args.find(' ');
    step.control = args.substr(0, second);
    if (second != std::string_view::npos)
        step.rest = args.substr(second + 1);
    return step;
}

// Keys as the script names them; a key after "shift" is pressed with Shift held.
std::vector<WORD> keysOf(const std::string &keysText)
{
    static const std::map<std::string, WORD, std::less<>> keys = {
        {"tab", VK_TAB}, {"shift", VK_SHIFT}, {"space", VK_SPACE}, {"enter", VK_RETURN}};
    std::vector<WORD> out;
    std::size_t at = 0;
    // `<=` gives an empty name its own round, so "" and "tab+" throw instead of passing; the
    // result therefore holds at least one key. For "shift+tab" (size 9) `at` goes 0, 6, 10 and the
    // loop ends.
    while (at <= keysText.size()) {
        // npos is brought down to the size; otherwise `plus + 1` would wrap to 0 and the last key
        // would be read again without end.
        const std::size_t plus = std::min(keysText.find('+', at), keysText.size());
        const auto found = keys.find(std::string_view(keysText).substr(at, plus - at));
        if (found == keys.end())
            throw Failure("expected a key (tab, shift, space, enter), got \"" + keysText + "\"");
        out.push_back(found->second);
        at = plus + 1;
    }
    return out;
}

}  // namespace

std::vector<std::string> runScript(Program &program, std::span<const std::string> script,
                                   const Names &names,
                                   const std::function<void(std::size_t)> &afterStep)
{
    std::vector<std::string> log;
    // Names gives 0 for an unknown name; throwing here keeps a misspelt control from reaching
    // Program as ID 0.
    auto id = [&](const std::string &control) {
        const int found = names.id(control);
        if (found == 0)
            throw Failure("expected a control name, got \"" + control + "\"");
        return found;
    };
    bool clockBoxes = false;
    auto microseconds = [](Clock::time_point at) {
        return std::to_string(
            std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count());
    };
    // The time goes just before its box, and comes from the same clock as the `clock` lines, so
    // the two can be subtracted.
    auto logBoxes = [&](const std::vector<Box> &boxes) {
        for (const Box &box : boxes) {
            if (clockBoxes)
                log.push_back("clock box " + microseconds(box.found));
            log.push_back(describe(box));
        }
    };
    HANDLE during = nullptr;
    // The cursor over the window while it is idle, and the look of a step
    // being watched: what `ended` saw at each poll.
    HCURSOR plainCursor = nullptr;
    // A control of 0 means nothing is watched. The flags are only or-ed into, so one poll that
    // sees a change is enough.
    struct Look {
        int control = 0;
        bool disabled = false, cursorChanged = false, changedOverABox = false;
    } look;
    auto yesNo = [](bool yes) { return std::string(yes ? "yes" : "no"); };
    for (std::size_t index = 0; index < script.size(); ++index) {
        const std::string &line = script[index];
        const Step step = parse(line);
        if (step.command == "during") {
            during = program.startClick(id(step.control));
        } else if (step.command == "ended") {
            if (during == nullptr)
                throw Failure("expected a click begun by during, got none");
            // `during` is emptied as its handle is handed over: a second `ended` then fails, and
            // the end of the script does not wait on that click again.
            if (look.control == 0) {
                logBoxes(program.finishClick(std::exchange(during, nullptr)));
            } else {
                logBoxes(program.finishClick(std::exchange(during, nullptr), [&](bool boxUp) {
                    const bool changed = program.cursor() != plainCursor;
                    // Polls with a box up count only towards the cursor over a box; they say
                    // nothing about the control or about the cursor during plain work.
                    if (boxUp) {
                        look.changedOverABox |= changed;
                    } else {
                        look.disabled |= !program.enabled(look.control);
                        look.cursorChanged |= changed;
                    }
                }));
                log.push_back("look " + names.name(look.control) + ": disabled " +
                              yesNo(look.disabled) + ", cursor changed " +
                              yesNo(look.cursorChanged) + ", over a box " +
                              yesNo(look.changedOverABox));
                // Ends the watch, so a later `ended` logs no look line unless `watch` is given
                // again.
                look = {};
            }
        } else if (step.command == "pointer") {
            plainCursor = program.pointAt(id(step.control));
        } else if (step.command == "watch") {
            if (plainCursor == nullptr)
                throw Failure("expected a pointer over the window before watch, got none");
            look = {id(step.control)};
        } else if (step.command == "cursor") {
            // Before any `pointer` the plain cursor is null, so "plain" then means that no cursor
            // is shown.
            log.push_back(std::string("cursor ") +
                          (program.cursor() == plainCursor ? "plain" : "changed"));
        } else if (step.command == "sendkeys") {
            program.press(keysOf(step.control));
        } else if (step.command == "poke") {
            program.poke(id(step.control));
        } else if (step.command == "clock") {
            log.push_back("clock " + step.control + " " + microseconds(Clock::now()));
        } else if (step.command == "clockboxes") {
            clockBoxes = true;
        } else if (step.command == "answers") {
            log.push_back("answers " + std::to_string(program.answerTime().count()));
        } else if (step.command == "busy") {
            if (!program.waitForDisabled(id(step.control)))
                throw Failure("expected " + step.control + " to show disabled, got it enabled");
            log.push_back("busy " + step.control);
        } else if (step.command == "enabled") {
            log.push_back("enabled " + step.control + (program.enabled(id(step.control)) ? " yes" : " no"));
        } else if (step.command == "click") {
            logBoxes(program.click(id(step.control)));
        } else if (step.command == "type") {
            program.type(id(step.control), wide(step.rest));
        } else if (step.command == "pick") {
            program.pick(id(step.control), std::stoi(step.rest));
        } else if (step.command == "visible") {
            log.push_back("visible " + step.control + (program.visible(id(step.control)) ? " yes" : " no"));
        } else if (step.command == "key") {
            // Done when the program has read the keys: after Tab the focus
            // has moved; other keys are there for their work's boxes.
            const int before = program.focus();
            const std::vector<WORD> keys = keysOf(step.control);
            // `before` has to be read ahead of the press: read afterwards it could already be the
            // new control, and the wait for a change would fail.
            program.press(keys);
            // The last key alone decides what is waited for, so shift+tab counts as a move of the
            // focus.
            if (keys.back() == VK_TAB) {
                if (!program.waitForFocusChange(before))
                    throw Failure("expected the focus to leave " + names.name(before) + " on " +
                                  step.control + ", got it staying");
            } else {
                logBoxes(program.boxesOfInput());
            }
        } else if (step.command == "quietkey") {
            // Keys that run nothing: a Tab after them moves the focus once
            // they have been read (input is read in order), and no box is up.
            const int before = program.focus();
            std::vector<WORD> keys = keysOf(step.control);
            // A "shift" in the script's keys is held over this Tab too; the focus then moves
            // backwards, which still counts as a change.
            keys.push_back(VK_TAB);
            program.press(keys);
            if (!program.waitForFocusChange(before))
                throw Failure("expected the focus to leave " + names.name(before) +
                              " on the Tab after " + step.control + ", got it staying");
            // Checked only after the focus has moved: earlier, the keys might still be unread and
            // a box yet to come.
            if (!program.idleWithoutBox())
                throw Failure("expected no box after " + step.control + ", got one");
        } else if (step.command == "focus") {
            log.push_back("focus " + names.name(program.focus()));
        } else if (step.command == "close") {
            // Does not wait for the exit, so a script can end here with a click still under way.
            program.askClose();
        } else if (step.command == "quit") {
            const DWORD code = program.close();
            if (code != 0)
                throw Failure("expected exit code 0, got " + std::to_string(code));
        } else if (!step.command.empty()) {
            // Blank lines, and lines that begin with a space, have an empty command and do
            // nothing; they still count in the index given to `afterStep`.
            throw Failure("expected a command, got \"" + line + "\"");
        }
        if (afterStep)
            afterStep(index);
    }
    // Still set when no `ended` followed `during`. Boxes of that work are neither read nor logged
    // on this path.
    if (during != nullptr) {
        // Closed during its work: the click ends with the window.
        WaitForSingleObject(during, INFINITE);
        CloseHandle(during);
    }
    return log;
}

}  // namespace robot
