// The DllQ7 face: a connection's handle from DLLQ7_IniciaDriver, every
// other answer DLLQ7_OK or a negative code.
#include "dllq7.h"
#include "lists.h"

namespace fiscal::faces {
namespace {

constexpr Function kFunctions[] = {DLLQ7_FUNCTIONS(FACES_FUNCTION)};
constexpr Code kCodes[] = {DLLQ7_CODES(FACES_CODE)};

const Code *lookup(std::int32_t value)
{
    for (const Code &code : kCodes)
        if (code.value == value)
            return &code;
    return nullptr;
}

bool fails(std::string_view, std::int32_t code) { return code < 0; }

constexpr Face kFace{"DllQ7", kFunctions, kCodes, Words::NameAndSentence, 0, DLLQ7_E_OFFLINE,
                     "DLLQ7_IniciaDriver", "DLLQ7_EncerraDriver", lookup, fails};

}  // namespace

const Face &dllq7Face() { return kFace; }

}  // namespace fiscal::faces
