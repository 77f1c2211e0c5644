/*
 * Turns a DriverFault into a fault box once the work has unwound, so its locals are already gone.
 */
#include "reporting.h"

#include "boxtext.h"
#include "driverfault.h"

namespace fiscal {

void reportingFaults(FaultView &view, const std::function<void()> &work)
{
    try {
        work();
    } catch (const DriverFault &fault) {
        view.showFault(faultBoxText(fault.what()));
    }
}

}  // namespace fiscal
