// The end-to-end tests' script language, the same on Linux and Windows, run
// against a Win32 program from outside. One command a line:
//   click <control>          click a button; every box its work shows is logged and closed
//   type <control> <text>    replace a field's text (nothing after the name: clear it)
//   pick <control> <index>   choose a combo box item
//   visible <control>        log whether the control is visible
//   key <keys>               press keys: tab, shift+tab (the focus moves), or space,
//                            enter (their work shows boxes, logged and closed as for click)
//   quietkey <keys>          press keys that must run nothing, then Tab (the focus moves)
//   focus                    log the control that has the keyboard focus
//   quit                     close the window; the program must end with exit code 0
//   close                    ask the window to close and go on once it has read that
//   during <control>         click a button and go on while its work runs
//   ended                    wait for the work begun by `during`; its boxes are logged
//   poke <control>           click a button whose click must be read at once
//   sendkeys <keys>          press keys and go on at once
//   clock <label>            log the time in microseconds on the steady clock
//   clockboxes               from now on log when each box was found (found by
//                            polling: up to a few milliseconds late)
//   answers                  log how long the window took to answer a sent message
//   busy <control>           wait until the control shows disabled, then log it
//   enabled <control>        log whether the control is enabled
//   pointer <control>        move the mouse pointer onto the control; the cursor
//                            then shown is the window's plain one
//   watch <control>          until the next `ended`, look at each poll whether the
//                            control shows disabled and whether the cursor differs
//                            from the plain one, apart and while a box is up (the
//                            Linux robot logs each change as it comes; from outside
//                            the look can only be sampled, and is summed up at `ended`)
//   cursor                   log whether the cursor is the plain one
// The log gets one line per event:
//   box <none|critical> "<caption>" "<text>"
//   visible <control> yes|no
//   focus <control>
//   clock <label> <us>
//   answers <us>
//   busy <control>
//   enabled <control> yes|no
//   look <control>: disabled yes|no, cursor changed yes|no, over a box yes|no
//   cursor plain|changed
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "robot.h"

namespace robot {

// How a script names controls: name to control ID and back (0 / "": unknown).
struct Names {
    std::function<int(std::string_view)> id;
    std::function<std::string(int)> name;
};

// Runs the script; a failed step throws Failure. `afterStep`, when given,
// is called with each line's index once that line's work has ended.
std::vector<std::string> runScript(Program &program, std::span<const std::string> script,
                                   const Names &names,
                                   const std::function<void(std::size_t)> &afterStep = {});

}  // namespace robot
