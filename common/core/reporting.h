// How one click's work reports a fault inside a driver call, free of any
// window toolkit: the work ends at that call and the view shows the fault.
#pragma once

#include <functional>
#include <string_view>

namespace fiscal {

// What a window offers for reporting faults.
class FaultView {
public:
    virtual ~FaultView() = default;
    // Shows the final text (UTF-8, full stop already applied) in the fault
    // box, with the stop icon; returns once the user has closed it.
    virtual void showFault(std::string_view text) = 0;
};

// Runs one click's work. A DriverFault ends it and is shown through the
// view, in the words of faultBoxText; anything else propagates.
void reportingFaults(FaultView &view, const std::function<void()> &work);

}  // namespace fiscal
