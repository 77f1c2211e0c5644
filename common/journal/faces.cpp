/*
 * Turns the two drivers' function and code lists into tables at start-up, then answers lookups by
 * name and by code from them. A name goes through one shared index to its face and function, while
 * a code goes through a scan of the DllQ7 table or, for Dllmarv3, through that driver's own
 * translation. The index and the faces point into the function vectors, so those must be built
 * before the first lookup and never change afterwards.
 */
#include "faces.h"

#include <type_traits>
#include <unordered_map>

#include "dllmarv3.h"
#include "dllq7.h"
#include "returncodes.h"

namespace fiscal::journal {
namespace {

template <class T>
constexpr Param paramOf()
{
    // Without this check, a parameter of some other type would fall through to the last branch and
    // pass as a destination buffer.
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
    static std::vector<Param> kinds() { return {paramOf<P>()...}; }
};

// `params` arrives with its parentheses, so std::int32_t in front of it spells a function type
// that Params takes apart: (std::int32_t, const char *) gives {Number, Text}.
#define JOURNAL_FUNCTION(name, params, args) Function{#name, Params<std::int32_t params>::kinds()},

const std::vector<Function> kQ7Functions = {DLLQ7_FUNCTIONS(JOURNAL_FUNCTION)};
const std::vector<Function> kMarv3Functions = {DLLMARV3_FUNCTIONS(JOURNAL_FUNCTION)};

#undef JOURNAL_FUNCTION

struct Code {
    std::int32_t value;
    std::string_view name;
    std::string_view meaning;
};

#define JOURNAL_CODE(name, value, meaning) Code{value, #name, meaning},
constexpr Code kQ7Codes[] = {DLLQ7_CODES(JOURNAL_CODE)};
#undef JOURNAL_CODE

const Code *q7Code(std::int32_t code)
{
    for (const Code &entry : kQ7Codes)
        if (entry.value == code)
            return &entry;
    return nullptr;
}

const Face kQ7{"DllQ7", kQ7Functions, 0, DLLQ7_E_OFFLINE, "DLLQ7_IniciaDriver",
               "DLLQ7_EncerraDriver"};
const Face kMarv3{"Dllmarv3", kMarv3Functions, DLLMARV3_REGISTER_SIZE, DLLMARV3_E_OFFLINE, {}, {}};

struct Exported {
    const Face *face;
    const Function *function;
};

// Every exported name, made once: a journal of a million calls looks each up.
const std::unordered_map<std::string_view, Exported> &exported()
{
    // Keys view the names' literals and values point into the vectors, so nothing is copied.
    // emplace keeps the first entry, so a name in both lists would belong to DllQ7.
    static const auto index = [] {
        std::unordered_map<std::string_view, Exported> names;
        for (const Face *face : {&kQ7, &kMarv3})
            for (const Function &each : face->functions)
                names.emplace(each.name, Exported{face, &each});
        return names;
    }();
    return index;
}

}  // namespace

std::string_view dllq7CodeName(std::int32_t code)
{
    const Code *found = q7Code(code);
    return found ? found->name : std::string_view{};
}

std::string_view dllq7CodeMeaning(std::int32_t code)
{
    const Code *found = q7Code(code);
    return found ? found->meaning : std::string_view{};
}

// Compares the face by address, so a copy of a Face finds nothing.
const Function *Face::find(std::string_view function) const
{
    const auto found = exported().find(function);
    return found != exported().end() && found->second.face == this ? found->second.function : nullptr;
}

// The number comes first, and words follow only when there are some. From DLLQ7_IniciaDriver, 3
// reads "3 (conexão 3)"; from another DllQ7 function, 3 is looked up in the code table and stays a
// bare "3" if it is not there.
std::string Face::decode(std::string_view function, std::int32_t code) const
{
    std::string out = std::to_string(code);
    if (this == &kMarv3) {
        std::string sentence;
        kesta::TraduzRetorno(code, sentence);
        if (!sentence.empty())
            out += " " + sentence;
        return out;
    }
    // A connect answers its connection's handle, zero or more.
    if (function == "DLLQ7_IniciaDriver" && code >= 0)
        return out + " (conexão " + std::to_string(code) + ")";
    if (const Code *found = q7Code(code))
        out += " " + std::string(found->name) + " (" + std::string(found->meaning) + ")";
    return out;
}

const Face &dllq7Face() { return kQ7; }
const Face &dllmarv3Face() { return kMarv3; }

const Face *faceOf(std::string_view function)
{
    const auto found = exported().find(function);
    return found != exported().end() ? found->second.face : nullptr;
}

}  // namespace fiscal::journal
