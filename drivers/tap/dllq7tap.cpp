// The DllQ7 face of the tap.
#include "dllq7.h"
#include "dllq7_functions.h"
#include "faces.h"
#include "forward.h"

TAP_FACE(DLLQ7_FUNCTIONS, fiscal::faces::dllq7Face())
