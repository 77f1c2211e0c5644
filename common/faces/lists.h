// What each face's file makes its tables with: a function of the list, with
// the kind of each parameter from its C type, and a code of the list.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "faces.h"

namespace fiscal::faces::lists {

template <class T>
constexpr Param paramOf()
{
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, const char *> ||
                      std::is_same_v<T, char *>,
                  "a face parameter is a number, a text or a destination");
    if constexpr (std::is_same_v<T, std::int32_t>)
        return Param::Number;
    else if constexpr (std::is_same_v<T, const char *>)
        return Param::Text;
    else
        return Param::OutBuffer;
}

template <class Signature>
struct Params;
template <class... P>
struct Params<std::int32_t(P...)> {
    static constexpr std::array<Param, sizeof...(P)> kinds{paramOf<P>()...};
};

}  // namespace fiscal::faces::lists

#define FACES_FUNCTION(name, parameters, arguments) \
    ::fiscal::faces::Function{#name, ::fiscal::faces::lists::Params<std::int32_t parameters>::kinds},
#define FACES_CODE(name, value, sentence) ::fiscal::faces::Code{value, #name, sentence},
