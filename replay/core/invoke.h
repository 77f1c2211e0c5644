// One recorded call made again: its arguments as the driver must see them
// (texts byte for byte, null as null, each destination a buffer of the
// face's size between guard bytes), the call through its exported function
// under the fault guard, and what came back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "faces.h"
#include "entry.h"

namespace replay {

struct Argument {
    fiscal::faces::Param param;
    bool null = false;
    std::int32_t number = 0;
    std::string text;
    std::vector<char> buffer;  // guard, the destination, guard
};

struct Outcome {
    std::int32_t code = 0;
    std::optional<std::string> fault;  // the fault box's words
    // Per destination, in argument order: what it holds up to its NUL, and
    // what was wrong with it.
    std::vector<std::string> written;
    std::vector<std::string> problems;
};

// The arguments of a recorded call, checked against the function's
// parameters; an error says what does not fit.
std::optional<std::vector<Argument>> prepare(const fiscal::faces::Function &function,
                                             const std::vector<fiscal::journal::Value> &values,
                                             std::size_t outBufferSize, std::string &error);

// Calls `address`, the library's `function`, with `args`, each destination
// primed first.
Outcome invoke(const fiscal::faces::Function &function, void *address,
               std::vector<Argument> &args, std::size_t outBufferSize);

}  // namespace replay
