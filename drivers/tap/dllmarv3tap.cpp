// The Dllmarv3 face of the tap.
#include "dllmarv3.h"
#include "dllmarv3_functions.h"
#include "forward.h"

TAP_FACE(DLLMARV3_FUNCTIONS, DLLMARV3_E_OFFLINE, DLLMARV3_REGISTER_SIZE)
