/*
 * Makes a recorded call against a raw function address. prepare() turns the journal's values into
 * typed arguments or an error; invoke() fills the destinations, finds the caller for the
 * function's name, casts the address to that signature and calls it. The fill bytes are then read
 * back to tell what the driver wrote, and where. Both steps must get the same function and
 * outBufferSize, since invoke() does not check the arguments or the buffer layout again.
 */
#include "invoke.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

#include "dllmarv3_functions.h"
#include "dllq7_functions.h"
#include "drivercall.h"
#include "faultguard.h"

namespace replay {
namespace {

using fiscal::faces::Param;
using fiscal::journal::Value;

// Guard bytes on each side of a destination. With an outBufferSize of 26 the buffer holds 16 + 26
// + 16 = 58 bytes, and the driver is given the address of byte 16.
constexpr std::size_t kGuard = 16;
constexpr char kGuardByte = '\xA5';
// Must not be zero: a zeroed destination would supply a NUL that the driver never wrote.
constexpr char kUnwritten = '\x5A';

// Gives an argument in the C type the signature asks for. The pointers lead into the Argument
// itself, so it must stay in place and unresized until the call returns. The general template has
// no body, so a new parameter type needs its own specialisation.
template <class T>
T pass(Argument &arg);
template <>
std::int32_t pass<std::int32_t>(Argument &arg) { return arg.number; }
template <>
const char *pass<const char *>(Argument &arg) { return arg.null ? nullptr : arg.text.c_str(); }
template <>
char *pass<char *>(Argument &arg) { return arg.null ? nullptr : arg.buffer.data() + kGuard; }

// Defined only for functions returning std::int32_t; a list entry with another shape does not
// compile.
template <class Signature>
struct Caller;
template <class... P>
struct Caller<std::int32_t(P...)> {
    static std::int32_t call(const char *name, void *address, std::vector<Argument> &args)
    {
        return callWith(name, address, args, std::index_sequence_for<P...>{});
    }
    template <std::size_t... I>
    static std::int32_t callWith(const char *name, void *address, std::vector<Argument> &args,
                                 std::index_sequence<I...>)
    {
        using Function = std::int32_t(DRIVER_CALL *)(P...);
        // The index pack pairs each parameter type with the argument at the same position. args[I]
        // is unchecked, so args must hold at least as many entries as the signature has
        // parameters.
        return fiscal::guardedCall(name, reinterpret_cast<Function>(address), pass<P>(args[I])...);
    }
};

using Call = std::int32_t (*)(const char *, void *, std::vector<Argument> &);

// One caller per function of both faces, from their lists.
const std::map<std::string_view, Call> &callers()
{
// The list's parameter text, set after std::int32_t, forms the function type that selects the
// Caller specialisation, and the name becomes the key.
#define REPLAY_CALLER(name, params, args) {#name, &Caller<std::int32_t params>::call},
    static const std::map<std::string_view, Call> all = {
        DLLQ7_FUNCTIONS(REPLAY_CALLER) DLLMARV3_FUNCTIONS(REPLAY_CALLER)};
#undef REPLAY_CALLER
    return all;
}

}  // namespace

std::optional<std::vector<Argument>> prepare(const fiscal::faces::Function &function,
                                             const std::vector<Value> &values,
                                             std::size_t outBufferSize, std::string &error)
{
    // Checked first, because the loop below indexes the parameters by the position of the value.
    if (values.size() != function.params.size()) {
        error = std::string(function.name) + " takes " + std::to_string(function.params.size()) +
                " arguments, the journal has " + std::to_string(values.size());
        return std::nullopt;
    }
    std::vector<Argument> args;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Value &value = values[i];
        Argument arg;
        arg.param = function.params[i];
        const std::string which = "argument " + std::to_string(i + 1) + " of " + function.name;
        switch (arg.param) {
        case Param::Number:
            // The range is tested before the cast, so 2147483648 is refused instead of being
            // narrowed to another number.
            if (value.kind != Value::Kind::Number ||
                value.number < std::numeric_limits<std::int32_t>::min() ||
                value.number > std::numeric_limits<std::int32_t>::max()) {
                error = which + " must be a 32-bit number";
                return std::nullopt;
            }
            arg.number = static_cast<std::int32_t>(value.number);
            break;
        case Param::Text:
            if (value.kind == Value::Kind::Null) {
                // The text reaches the driver through c_str(), so one with a NUL inside would
                // arrive cut short; it is refused below.
                arg.null = true;
            } else if (value.kind == Value::Kind::Text &&
                       value.bytes.find('\0') == std::string::npos) {
                arg.text = value.bytes;
            } else {
                error = which + " must be a text or null";
                return std::nullopt;
            }
            break;
        case Param::OutBuffer:
            if (value.kind == Value::Kind::Null) {
                arg.null = true;
            } else if (value.kind == Value::Kind::Text || value.kind == Value::Kind::Buffer) {
                // Only whether the recorded destination was null matters here; its recorded
                // content is not copied in.
                arg.buffer.resize(kGuard + outBufferSize + kGuard);
            } else {
                error = which + " must be a destination or null";
                return std::nullopt;
            }
            break;
        }
        args.push_back(std::move(arg));
    }
    return args;
}

Outcome invoke(const fiscal::faces::Function &function, void *address,
               std::vector<Argument> &args, std::size_t outBufferSize)
{
    Outcome outcome;
    // A destination that is not null has its guards even when outBufferSize is 0, so an empty
    // buffer means a null destination or another kind of argument.
    for (Argument &arg : args)
        if (!arg.buffer.empty()) {
            std::fill(arg.buffer.begin(), arg.buffer.end(), kGuardByte);
            std::fill_n(arg.buffer.begin() + kGuard, outBufferSize, kUnwritten);
        }
    try {
        // A name in neither list makes at() throw std::out_of_range, which the handler below does
        // not catch.
        outcome.code = callers().at(function.name)(function.name, address, args);
    } catch (const fiscal::DriverFault &fault) {
        // The code stays 0 after a fault, so look at fault before code. The destinations are still
        // examined, which shows what was written before the call broke off.
        outcome.fault = fault.what();
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Argument &arg = args[i];
        // Null destinations add no entry, so written and problems are indexed by the destinations
        // passed, not by argument position.
        if (arg.param != Param::OutBuffer || arg.null)
            continue;
        const char *inside = arg.buffer.data() + kGuard;
        std::string problem;
        const bool before = std::any_of(arg.buffer.begin(), arg.buffer.begin() + kGuard,
                                        [](char c) { return c != kGuardByte; });
        const bool after = std::any_of(arg.buffer.end() - kGuard, arg.buffer.end(),
                                       [](char c) { return c != kGuardByte; });
        const char *nul = static_cast<const char *>(std::memchr(inside, '\0', outBufferSize));
        const bool untouched = std::all_of(inside, inside + outBufferSize,
                                           [](char c) { return c == kUnwritten; });
        // A write outside the destination is reported ahead of a missing NUL. If the driver writes
        // "ABC" without a NUL into 26 bytes, the fill after it holds none either, so the problem
        // is reported and all 26 bytes are kept as the text.
        if (before || after)
            problem = "written outside its " + std::to_string(outBufferSize) + " bytes" +
                      (before ? " (before its start)" : "");
        else if (nul == nullptr && !untouched)
            problem = "left without its NUL within " + std::to_string(outBufferSize) + " bytes";
        // Nothing written reads as the empty text the journals show for it.
        outcome.written.push_back(untouched ? std::string()
                                  : nul    ? std::string(inside, nul)
                                           : std::string(inside, outBufferSize));
        // Added even when empty, to keep problems in step with written.
        outcome.problems.push_back(problem);
    }
    return outcome;
}

}  // namespace replay
