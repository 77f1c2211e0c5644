// The DllQ7 face of the tap.
#include "dllq7.h"
#include "dllq7_functions.h"
#include "forward.h"

TAP_FACE(DLLQ7_FUNCTIONS, DLLQ7_E_OFFLINE, 0)
