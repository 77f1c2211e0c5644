// A journal's figures per function: calls, answers by code, failures and
// durations (where the journal has them), and its slowest calls. Fed one
// call at a time; keeps each function's durations compactly (durations.h)
// and the few slowest calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "durations.h"
#include "faces.h"
#include "reader.h"

namespace fiscal::journal {

// An answer that reports a failure: a fault, or what the function's face
// calls a failure.
bool failed(const CallGlance &call);
bool failed(const Call &call);

struct FunctionFigures {
    std::string function;
    std::size_t calls = 0;
    std::size_t failures = 0;
    std::size_t faults = 0;
    std::size_t running = 0;
    std::map<std::int32_t, std::size_t> answers;  // code -> calls
    // Durations in milliseconds, of the calls that have one.
    std::size_t timed = 0;
    double shortest = 0, median = 0, p95 = 0, longest = 0, total = 0;
};

struct SlowCall {
    std::size_t line;
    std::string function;
    double ms;
};

class Stats {
public:
    explicit Stats(std::size_t slowest = 10) : m_keep(slowest) {}

    // What add() made of a call: its function's place among figures(),
    // and whether it failed, as failed() tells.
    struct Added {
        std::size_t function;
        bool failed;
    };
    Added add(const CallGlance &call);
    Added add(const Call &call);

    // Per function, in the order the journal first calls them.
    std::vector<FunctionFigures> figures() const;
    // The slowest calls, slowest first.
    std::vector<SlowCall> slowest() const;
    std::size_t calls() const { return m_calls; }
    // The face of the calls seen, when there were any of one face.
    const faces::Face *face() const { return m_face; }

private:
    struct Gathered {
        FunctionFigures figures;
        Durations durations;
        const faces::Face *face = nullptr;  // looked up once, not at every call
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const
        {
            return std::hash<std::string_view>{}(name);
        }
    };

    std::size_t m_keep;
    std::size_t m_calls = 0;
    const faces::Face *m_face = nullptr;
    std::vector<Gathered> m_functions;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> m_index;
    std::vector<SlowCall> m_slowest;  // a min-heap on ms
};

}  // namespace fiscal::journal
