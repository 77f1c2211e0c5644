// The Dllmarv3 face: one table of 128 slots for every function's answer,
// "done" twice (the library's 0, the printer's 33), and the printer's states
// EstadoImpressora reports.
#include <array>

#include "dllmarv3.h"
#include "lists.h"

namespace fiscal::faces {
namespace {

constexpr Function kFunctions[] = {DLLMARV3_FUNCTIONS(FACES_FUNCTION)};
constexpr Code kCodes[] = {DLLMARV3_CODES(FACES_CODE)};

// Each slot at most once, all inside the table.
constexpr bool fitsTheSlots()
{
    for (std::size_t i = 0; i < std::size(kCodes); ++i)
        if (kCodes[i].value < 0 || kCodes[i].value >= DLLMARV3_CODE_SLOTS ||
            (i > 0 && kCodes[i - 1].value >= kCodes[i].value))
            return false;
    return true;
}
static_assert(fitsTheSlots(), "DLLMARV3_CODES rises through the slots, each once");

constexpr std::array<const Code *, DLLMARV3_CODE_SLOTS> kSlots = [] {
    std::array<const Code *, DLLMARV3_CODE_SLOTS> slots{};
    for (const Code &code : kCodes)
        slots[static_cast<std::size_t>(code.value)] = &code;
    return slots;
}();

const Code *lookup(std::int32_t value)
{
    // Taken as unsigned, every negative code lands above the table.
    const auto slot = static_cast<std::uint32_t>(value);
    return slot < kSlots.size() ? kSlots[slot] : nullptr;
}

bool fails(std::string_view function, std::int32_t code)
{
    if (code == DLLMARV3_OK || code == DLLMARV3_ACCEPTED)
        return false;
    // The printer's states are answers, not refusals.
    return !(function == "EstadoImpressora" &&
             (code == DLLMARV3_COUPON_OPEN || code == DLLMARV3_ITEM_SOLD ||
              code == DLLMARV3_IN_PAYMENT || code == DLLMARV3_LINKED_RECEIPT_OPEN));
}

constexpr Face kFace{"Dllmarv3", kFunctions, kCodes, Words::Sentence, DLLMARV3_REGISTER_SIZE,
                     DLLMARV3_E_OFFLINE, {}, {}, lookup, fails};

}  // namespace

const Face &dllmarv3Face() { return kFace; }

}  // namespace fiscal::faces
