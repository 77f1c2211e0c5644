// What a hardware fault inside a driver call becomes once the guard has
// caught it: an ordinary exception ending the click's work.
#pragma once

#include <stdexcept>

namespace fiscal {

class DriverFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace fiscal
