// The two driver faces as whatever reads their calls sees them: each face's
// functions with the kind of each parameter, its codes with their names and
// sentences, which answers are failures, and which function makes a
// connection's handle. Made from the faces' own lists (drivers/include), so
// a journal, a replay, a window or a tap asks the face and never which face
// it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fiscal::faces {

// How one parameter travels (see the function lists' comments).
enum class Param { Number, Text, OutBuffer };

struct Function {
    const char *name;
    std::span<const Param> params;
};

struct Code {
    std::int32_t value;
    std::string_view name;      // "DLLQ7_E_PAPER_OUT"
    std::string_view sentence;  // in the words a user reads, UTF-8
};

// How an answer reads in words: "33 Comando OK!" or
// "-10 DLLQ7_E_PAPER_OUT (Falta papel: nada foi impresso)".
enum class Words { Sentence, NameAndSentence };

struct Face {
    const char *name;  // "DllQ7", "Dllmarv3"
    std::span<const Function> functions;  // in the face's order
    std::span<const Code> codes;          // every code with a sentence
    Words words;
    std::size_t outBufferSize;  // bytes of a char * destination
    std::int32_t offline;       // the answer of a driver that is not there
    // A connection's handle: the function that answers one and the one that
    // takes it as its first argument; empty for a face without connections.
    std::string_view handleMaker;
    std::string_view handleTaker;
    const Code *(*lookup)(std::int32_t code);
    bool (*failure)(std::string_view function, std::int32_t code);

    const Function *find(std::string_view function) const;
    // The code's entry, or null for a code without a sentence.
    const Code *code(std::int32_t value) const { return lookup(value); }
    // Whether `function` answering `code` reports a failure.
    bool fails(std::string_view function, std::int32_t code) const { return failure(function, code); }
    // Whether the answer is a connection's handle.
    bool makesHandle(std::string_view function, std::int32_t code) const;
    // The answer in words, as `words` says, or a handle's "3 (conexão 3)".
    std::string decode(std::string_view function, std::int32_t code) const;
};

const Face &dllq7Face();
const Face &dllmarv3Face();
// Every face.
std::span<const Face *const> allFaces();
// The face that exports `function`, or null.
const Face *faceOf(std::string_view function);

}  // namespace fiscal::faces
