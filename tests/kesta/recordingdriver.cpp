/*
 * Sends every driver call through one routine that logs the name and arguments, then throws the
 * planned fault or takes the next scripted code. A macro generates the forwarding methods from the
 * function list, so all functions share one log and one call count. RecordingDriver's overrides
 * note the address they were given before forwarding, which keeps it even when the call faults;
 * register bytes are written only after the call returns.
 */
#include "recordingdriver.h"

#include <cstring>

#include "dllmarv3.h"
#include "faultguard.h"

namespace kesta::test {

std::ostream &operator<<(std::ostream &out, const Call &call)
{
    out << call.function << '(';
    const char *separator = "";
    for (const std::string &arg : call.args) {
        out << separator << '"';
        for (const char c : arg) {
            if (c == '\0')
                out << "\\0";
            else
                out << c;
        }
        out << '"';
        separator = ", ";
    }
    return out << ')';
}

namespace {

std::string recorded(const char *text) { return text; }
std::string recorded(std::int32_t number) { return std::to_string(number); }
// Constness picks the overload: a writable pointer is an out-buffer and is read at its full fixed
// size, NULs included. The caller's buffer must be at least that large.
std::string recorded(char *destination)
{
    return std::string(destination, DLLMARV3_REGISTER_SIZE);
}

template <class... Args>
std::vector<std::string> recordedArgs(Args... args)
{
    return {recorded(args)...};
}

}  // namespace

std::int32_t RecordedCalls::answer(const char *function, std::vector<std::string> args)
{
    calls.push_back({function, std::move(args)});
    // The call is already in the log, so its size is this call's number, 1 for the first. Only an
    // exact match throws; later calls answer again.
    if (faultAtCall && *faultAtCall == calls.size())
        throw fiscal::DriverFault(std::string("fault in ") + function);
    // Indexing creates an empty queue for a function without a script, which then answers 0.
    std::deque<std::int32_t> &queue = codes[function];
    if (queue.empty())
        return 0;
    const std::int32_t code = queue.front();
    queue.pop_front();
    return code;
}

// params and args arrive with their parentheses, so "recordedArgs args" expands to an ordinary
// call.
#define KESTA_RECORDED(name, params, args)       \
    std::int32_t RecordedCalls::name params      \
    {                                            \
        return answer(#name, recordedArgs args); \
    }
DLLMARV3_FUNCTIONS(KESTA_RECORDED)
#undef KESTA_RECORDED

std::int32_t RecordingDriver::LeRegistrador(const char *reg, char *destination)
{
    destinations.push_back(destination);
    const std::int32_t code = RecordedCalls::LeRegistrador(reg, destination);
    if (registerBytes)
        std::memcpy(destination, registerBytes->data(), registerBytes->size());
    return code;
}

std::int32_t RecordingDriver::EmiteVinculado(const char *coupon, const char *form)
{
    coupons.push_back(coupon);
    return RecordedCalls::EmiteVinculado(coupon, form);
}

}  // namespace kesta::test
