/*
 * Checks serial port names: three letters and one digit, so "com3" passes while "COM0" and "COM10"
 * fail.
 */
#include "port.h"

#include <cctype>
#include <string_view>

namespace vprinter {

bool isPortName(const char *port)
{
    if (port == nullptr)
        return false;
    const std::string_view name = port;
    constexpr std::string_view kPrefix = "COM";
    if (name.size() != kPrefix.size() + 1 || name.back() < '1' || name.back() > '9')
        return false;
    // The cast keeps toupper() defined for bytes above 127.
    for (std::size_t i = 0; i < kPrefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != kPrefix[i])
            return false;
    return true;
}

}  // namespace vprinter
