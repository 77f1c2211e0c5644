// One forwarder for every exported function: journal the start, call the
// target with the very arguments, journal the return, hand back its answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "drivercall.h"
#include "tap.h"

namespace tap {

inline std::string before(std::int32_t number) { return shown(number); }
inline std::string before(const char *text) { return shown(text); }
inline std::string before(char *destination) { return shownBefore(destination); }

inline std::string after(const Tap &, std::int32_t number) { return shown(number); }
inline std::string after(const Tap &, const char *text) { return shown(text); }
inline std::string after(const Tap &tap, char *destination)
{
    return shownAfter(destination, tap.outBufferSize());
}

// Used as Forwarder{tap, index}(arguments...) from each export.
struct Forwarder {
    Tap &tap;
    std::size_t function;

    template <class... Args>
    std::int32_t operator()(Args... args) const
    {
        // The shown texts are gone before the target runs.
        const Started started = tap.start(function, before(args)...);
        if (started.target == nullptr) {
            tap.finish(function, started, tap.offline(), after(tap, args)...);
            return tap.offline();
        }
        using Target = std::int32_t(DRIVER_CALL *)(Args...);
        const std::int32_t result = reinterpret_cast<Target>(started.target)(args...);
        tap.finish(function, started, result, after(tap, args)...);
        return result;
    }
};

}  // namespace tap

#define TAP_INDEX(name, parameters, arguments) name,
#define TAP_EXPORT(name, parameters, arguments)                                    \
    extern "C" DRIVER_API int32_t DRIVER_CALL name parameters                      \
    {                                                                              \
        return tap::Forwarder{theTap(), function::name} arguments;                 \
    }

// The face's tap, made on the first call and kept to the end of the process.
// `face` is made from the same LIST, so its functions share the indices.
#define TAP_FACE(LIST, face)                                                       \
    namespace {                                                                    \
    namespace function {                                                           \
    enum : std::size_t { LIST(TAP_INDEX) };                                        \
    }                                                                              \
    tap::Tap &theTap()                                                             \
    {                                                                              \
        static tap::Tap *const one = new tap::Tap(face);                           \
        return *one;                                                               \
    }                                                                              \
    }                                                                              \
    LIST(TAP_EXPORT)
