// A stand-in DriverMarv3 for the tests: records every call with its
// arguments, answers scripted codes and can fault at a chosen call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drivermarv3.h"

namespace kesta::test {

struct Call {
    std::string function;
    std::vector<std::string> args;
    bool operator==(const Call &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Call &call);

class RecordingDriver : public DriverMarv3 {
public:
    std::vector<Call> calls;
    // The codes each function answers, in turn; 0 once its list runs out.
    std::map<std::string, std::deque<std::int32_t>> codes;
    // The call (1 for the first) that throws fiscal::DriverFault instead of
    // answering; it is still recorded.
    std::optional<std::size_t> faultAtCall;
    // The bytes LeRegistrador writes from the start of its destination;
    // nothing at all when unset.
    std::optional<std::string> registerBytes;
    // The addresses LeRegistrador wrote to and EmiteVinculado read from.
    std::vector<const char *> destinations;
    std::vector<const char *> coupons;

    // LeRegistrador is recorded as the register and the 26 bytes the
    // destination held on entry.
    DLLMARV3_FUNCTIONS(KESTA_DRIVER_OVERRIDE)

private:
    std::int32_t answer(const char *function, std::vector<std::string> args);
};

}  // namespace kesta::test
