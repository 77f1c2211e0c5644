// Kept in the driver's file though nothing reads it: see standin.h.
#include "standin.h"

namespace {
[[gnu::used]] const char kMark[] = DRIVER_STAND_IN_MARK;
}
