/*
 * Looks a recorded call up in a fixed table of function names, some of them narrowed to one
 * argument value, and returns the effect of the first row that fits.
 */
#include "lasting.h"

namespace replay {
namespace {

struct Lasting {
    std::string_view function;
    int argument;  // -1: whatever the arguments
    // Compared only when argument is 0 or more.
    std::string_view value;
    std::string_view effect;
};

constexpr Lasting kLasting[] = {
    {"Relatorio_XZ", 0, "1", "Z reduction: closes the fiscal day"},
    {"CargaAliquota", -1, {}, "loads a tax rate into the fiscal memory"},
    {"FormaPagamento", -1, {}, "loads a payment form into the printer"},
    {"FechaCupom", -1, {}, "closes a fiscal coupon: counters and grand total"},
    {"CancelaCupom", -1, {}, "cancels a closed coupon"},
    {"EmiteVinculado", -1, {}, "issues a linked receipt"},
    {"DLLQ7_ExecutaComando", 1, "EncerraDocumento",
     "closes a fiscal coupon or card receipt: counters and grand total"},
};

}  // namespace

// The returned view points at a string literal in the table, so it outlives the call entry.
std::optional<std::string_view> lastingEffect(const fiscal::journal::Entry &call)
{
    for (const Lasting &each : kLasting) {
        if (call.function != each.function)
            continue;
        if (each.argument < 0)
            return each.effect;
        const auto at = static_cast<std::size_t>(each.argument);
        // A missing argument, a null or a number at that position is no match, not an error.
        // Relatorio_XZ with the text "1" first fits its row; with "0" the search runs on and ends
        // with nothing.
        if (at < call.args.size() && call.args[at].kind == fiscal::journal::Value::Kind::Text &&
            call.args[at].bytes == each.value)
            return each.effect;
    }
    return std::nullopt;
}

}  // namespace replay
