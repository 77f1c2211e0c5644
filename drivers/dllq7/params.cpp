/*
 * Holds the fixed table of parameter names with the type code each must carry, and the pending
 * list that is checked against it. A parameter enters the list only after its name and type match
 * the table, so later readers never meet an unknown name. Values are stored as raw text; whether
 * they parse as numbers is decided when a command reads them.
 */
#include "params.h"

#include <array>

#include "dllq7.h"

namespace dllq7 {
namespace {

struct Known {
    std::string_view name;
    std::int32_t type;
};

// The size must match the number of rows. A row too many does not compile, and a row too few
// leaves an entry with an empty name and type 0, which would make the empty name a known one.
constexpr std::array<Known, 18> kKnown{{
    {"NomeConsumidor", kText},     {"EnderecoConsumidor", kText}, {"IdConsumidor", kText},
    {"CodAliquota", kInteger},     {"CodProduto", kText},         {"NomeProduto", kText},
    {"PrecoUnitario", kDecimal},   {"Quantidade", kDecimal},      {"Unidade", kText},
    {"CodMeioPagamento", kInteger}, {"NomeMeioPagamento", kText}, {"Valor", kDecimal},
    {"Operador", kText},           {"TextoPromocional", kText},   {"Avanco", kInteger},
    {"COO", kDocument},            {"NumParcelas", kCount},       {"TextoLivre", kText},
}};

}  // namespace

// The comparison is exact, letter case included: "Valor" gives 6, while "valor" gives nullopt.
std::optional<std::int32_t> expectedType(std::string_view name)
{
    for (const Known &known : kKnown)
        if (known.name == name)
            return known.type;
    return std::nullopt;
}

std::int32_t ParamList::add(const char *name, const char *value, std::int32_t type)
{
    // The null test must come first, because building a string_view from a null pointer is
    // undefined. An unknown name needs no test of its own: nullopt compares unequal to every type
    // code. "Valor" with type 7 is refused here, since the table holds 6.
    if (name == nullptr || expectedType(name) != type)
        return DLLQ7_E_MALFORMED_PARAM;
    // The optional keeps a null value apart from an empty string: find() reports the first as
    // absent and the second as a real, empty value.
    std::optional<std::string> stored;
    if (value != nullptr)
        stored = value;
    // Replacing in place keeps each name in the list at most once, so the first match in find() is
    // also the only one, and the list cannot outgrow the table.
    for (auto &param : m_params) {
        if (param.first == name) {
            param.second = std::move(stored);
            return DLLQ7_OK;
        }
    }
    m_params.emplace_back(name, std::move(stored));
    return DLLQ7_OK;
}

// The pointer refers into the list itself, so it holds only until the next add() or clear(); copy
// the string to keep it longer.
const std::string *ParamList::find(std::string_view name) const
{
    for (const auto &param : m_params)
        if (param.first == name)
            return param.second ? &*param.second : nullptr;
    return nullptr;
}

}  // namespace dllq7
