#include "returncodes.h"

#include "faces.h"

namespace kesta {

// The driver's own table of 128 slots (drivers/include/dllmarv3_codes.h),
// as its face reads it.
void TraduzRetorno(std::int32_t code, std::string &message)
{
    if (const fiscal::faces::Code *found = fiscal::faces::dllmarv3Face().code(code))
        message = found->sentence;
}

}  // namespace kesta
