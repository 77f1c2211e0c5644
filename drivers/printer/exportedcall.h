// One exported driver call, made from a face's function list:
//   return vprinter::ExportedCall{instance, "Name", handler}(arguments...);
// It first checks for an armed fault, before any object with a destructor
// exists (the host's guard leaves with siglongjmp), then runs the call
// through the journal and the script. `handler` does the call on the face:
// a member function taking the same arguments, or any callable taking the
// face first. A handler that also takes a std::string & names what it wrote
// into the call's out-buffer (a char * argument); the journal shows the
// out-buffer as that text, or as "" when the call was scripted, or null.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "fault.h"
#include "runtime.h"

namespace vprinter {

inline Arg shown(const char *value) { return text(value); }
inline Arg shown(std::int32_t value) { return number(value); }
inline Arg shown(char *destination) { return text(destination ? "" : nullptr); }

inline Arg shownAfter(const char *value, const std::string &) { return text(value); }
inline Arg shownAfter(std::int32_t value, const std::string &) { return number(value); }
inline Arg shownAfter(char *destination, const std::string &written)
{
    return text(destination ? written.c_str() : nullptr);
}

template <class Instance, class Handler>
struct ExportedCall {
    Instance &instance;
    const char *function;
    Handler handler;

    template <class... Args>
    std::int32_t operator()(Args... args) const
    {
        if (const auto fault = instance.runtime().faultArmed(function, {shown(args)...}))
            raiseFault(*fault);
        Runtime &runtime = instance.runtime();
        runtime.beginCall(function);
        if (auto code = runtime.nextScripted(function)) {
            runtime.journal(function, {shown(args)...}, *code, true);
            return *code;
        }
        std::string written;
        std::int32_t result = 0;
        if constexpr (std::is_invocable_v<const Handler &, decltype(instance.face()), Args...,
                                          std::string &>)
            result = std::invoke(handler, instance.face(), args..., written);
        else
            result = std::invoke(handler, instance.face(), args...);
        runtime.journal(function, {shownAfter(args, written)...}, result, false);
        return result;
    }
};

template <class Instance, class Handler>
ExportedCall(Instance &, const char *, Handler) -> ExportedCall<Instance, Handler>;

}  // namespace vprinter
