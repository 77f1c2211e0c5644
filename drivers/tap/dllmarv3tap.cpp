// The Dllmarv3 face of the tap.
#include "dllmarv3.h"
#include "dllmarv3_functions.h"
#include "forward.h"

namespace {
constexpr std::int32_t kOffline = 8;  // the printer does not answer
}

TAP_FACE(DLLMARV3_FUNCTIONS, kOffline, DLLMARV3_REGISTER_SIZE)
