/*
 * Answers which face and function a driver call belongs to, and puts its answer into words. One
 * hash index over the faces' function lists is built at the first lookup; faceOf and Face::find
 * both read it. Face::decode needs no index: it asks makesHandle first, then the face's own code
 * lookup.
 */
#include "faces.h"

#include <unordered_map>

namespace fiscal::faces {
namespace {

struct Exported {
    const Face *face;
    const Function *function;
};

// Every exported name, made once: a journal of a million calls looks each up.
const std::unordered_map<std::string_view, Exported> &exported()
{
    static const auto index = [] {
        std::unordered_map<std::string_view, Exported> names;
        // emplace keeps the first entry, so a name in two lists would stay with the face that
        // allFaces() puts first.
        for (const Face *face : allFaces())
            for (const Function &each : face->functions)
                names.emplace(each.name, Exported{face, &each});
        return names;
    }();
    return index;
}

}  // namespace

const Function *Face::find(std::string_view function) const
{
    const auto found = exported().find(function);
    // The index spans all faces, so another face's function is found too and turned down here.
    // Faces are compared by address: a copied Face finds nothing.
    return found != exported().end() && found->second.face == this ? found->second.function : nullptr;
}

bool Face::makesHandle(std::string_view function, std::int32_t code) const
{
    return !handleMaker.empty() && function == handleMaker && !fails(function, code);
}

std::string Face::decode(std::string_view function, std::int32_t code) const
{
    std::string out = std::to_string(code);
    // A handle can share its number with a code, so it is tested first: 0 from DLLQ7_IniciaDriver
    // reads as connection 0.
    if (makesHandle(function, code))
        return out + " (conexão " + std::to_string(code) + ")";
    const Code *found = this->code(code);
    if (found == nullptr)
        return out;
    switch (words) {
    case Words::Sentence:
        return out + " " + std::string(found->sentence);
    case Words::NameAndSentence:
        return out + " " + std::string(found->name) + " (" + std::string(found->sentence) + ")";
    }
    return out;
}

std::span<const Face *const> allFaces()
{
    static const Face *const faces[] = {&dllq7Face(), &dllmarv3Face()};
    return faces;
}

const Face *faceOf(std::string_view function)
{
    const auto found = exported().find(function);
    return found != exported().end() ? found->second.face : nullptr;
}

}  // namespace fiscal::faces
