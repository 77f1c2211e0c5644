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

// Every function of the face's list: records the call with its arguments
// (texts as received, numbers in decimal, an out-buffer as the 26 bytes it
// held on entry) and answers the next scripted code.
class RecordedCalls : public DriverMarv3 {
public:
    std::vector<Call> calls;
    // The codes each function answers, in turn; 0 once its list runs out.
    std::map<std::string, std::deque<std::int32_t>> codes;
    // The call (1 for the first) that throws fiscal::DriverFault instead of
    // answering; it is still recorded.
    std::optional<std::size_t> faultAtCall;

    DLLMARV3_FUNCTIONS(KESTA_DRIVER_OVERRIDE)

private:
    std::int32_t answer(const char *function, std::vector<std::string> args);
};

// What the tests also look at: the addresses LeRegistrador and
// EmiteVinculado were handed, and the bytes LeRegistrador writes.
class RecordingDriver final : public RecordedCalls {
public:
    // The bytes LeRegistrador writes from the start of its destination;
    // nothing at all when unset.
    std::optional<std::string> registerBytes;
    // The addresses LeRegistrador wrote to and EmiteVinculado read from.
    std::vector<const char *> destinations;
    std::vector<const char *> coupons;

    std::int32_t LeRegistrador(const char *reg, char *destination) override;
    std::int32_t EmiteVinculado(const char *coupon, const char *form) override;
};

}  // namespace kesta::test
