// The two driver faces as a journal reader and a replay see them: each
// function with the kind of each parameter, made from the face's function
// list, and how each face's answers read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fiscal::journal {

// How one parameter travels (see the function lists' comments).
enum class Param { Number, Text, OutBuffer };

struct Function {
    const char *name;
    std::vector<Param> params;
};

struct Face {
    const char *name;  // "DllQ7", "Dllmarv3"
    std::span<const Function> functions;
    std::size_t outBufferSize;  // bytes of a char * destination
    std::int32_t offline;       // the answer of a driver that is not there
    // A connection's handle: the function that answers one and the one that
    // takes it as its first argument (DllQ7 only).
    std::string_view handleMaker;
    std::string_view handleTaker;

    const Function *find(std::string_view function) const;
    // The answer in words: "33 Comando OK!", "-10 DLLQ7_E_PAPER_OUT (Falta papel: ...)".
    std::string decode(std::string_view function, std::int32_t code) const;
};

const Face &dllq7Face();
const Face &dllmarv3Face();
// The face that exports `function`, or null.
const Face *faceOf(std::string_view function);

// A DllQ7 code's name ("DLLQ7_E_PAPER_OUT") and meaning; empty when unknown.
std::string_view dllq7CodeName(std::int32_t code);
std::string_view dllq7CodeMeaning(std::int32_t code);

}  // namespace fiscal::journal
