// One journal line per driver call, e.g.
//   DLLQ7_AdicionaParam(0, "NomeConsumidor", "Teste de venda com TEF", 7) = 0
// Texts are written as fiscal::quoted writes them (quoted.h); a null pointer
// shows as null.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vprinter {

struct Arg {
    bool isText;
    const char *text;
    long long number;
};

inline Arg text(const char *value) { return {true, value, 0}; }
inline Arg number(long long value) { return {false, nullptr, value}; }

std::string quoted(const char *text);
std::string callLine(const char *function, std::initializer_list<Arg> args,
                     std::string_view result);

}  // namespace vprinter
