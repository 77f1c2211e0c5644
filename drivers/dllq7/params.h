// The pending parameter list of the parameter-command face.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dllq7 {

// Type codes as the hosts send them.
enum ParamType : std::int32_t {
    kInteger = 4,
    kDecimal = 6,
    kText = 7,
    kCount = 10,
    kDocument = 100,
};

// The type code a known parameter must carry; nullopt for an unknown name.
std::optional<std::int32_t> expectedType(std::string_view name);

class ParamList {
public:
    // DLLQ7_OK, or DLLQ7_E_MALFORMED_PARAM (and nothing added) for a null,
    // empty or unknown name or a wrong type code. A null value is kept as
    // "given without a value"; a name added again replaces its old value.
    std::int32_t add(const char *name, const char *value, std::int32_t type);
    void clear() { m_params.clear(); }
    // The value of `name`; nullptr when it is absent or was given as null.
    const std::string *find(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_params;
};

}  // namespace dllq7
