// The Portuguese sentence for each return code of the Dllmarv3 driver.
#pragma once

#include <cstdint>
#include <string>

namespace kesta {

// Replaces message with the text of code. A code without a text (an empty
// slot, anything above 127, any negative code) leaves message exactly as it
// was passed. The texts are UTF-8.
void TraduzRetorno(std::int32_t code, std::string &message);

}  // namespace kesta
