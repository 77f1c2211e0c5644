// Amounts of money as the panes show them, in Portuguese.
#pragma once

#include <cstdint>
#include <string>

namespace impressora {

// 123456 cents -> "R$ 1.234,56"; negative: "-R$ 1,00".
std::string money(std::int64_t cents);

}  // namespace impressora
