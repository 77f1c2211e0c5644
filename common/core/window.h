// What a step needs from a window, whatever toolkit draws it. Each program's
// view (in its core) is written over this; the Qt and Win32 layers provide it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "reporting.h"

namespace fiscal {

class Window : public FaultView {
public:
    // The named field's text in Windows-1252, the drivers' code page;
    // nothing when the field is empty.
    virtual std::optional<std::string> fieldText(std::string_view name) const = 0;
    virtual void setVisible(std::string_view name, bool visible) = 0;
    // Selects item `item` of the named list.
    virtual void select(std::string_view name, int item) = 0;
    // The modal message box (UTF-8); returns once the user has closed it.
    virtual void showMessage(std::string_view text) = 0;
    // showFault (the fault box) comes from FaultView.

    // A step is taking long: the wait cursor over the window, its buttons
    // and fields disabled. idle() puts back what busy() changed.
    virtual void busy() = 0;
    virtual void idle() = 0;
};

// The window's event loop as a step runs it while the driver works.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Runs the window's events, with input to the window dropped, until
    // woken or until `timeout` has passed (negative: no limit).
    virtual void pump(std::chrono::milliseconds timeout) = 0;
    // From any thread: makes the running pump, or the next one, return.
    virtual void wake() = 0;
    // Closes the window once the current event is done.
    virtual void closeLater() = 0;
};

}  // namespace fiscal
