// The Dllmarv3 face of the tap.
#include "dllmarv3.h"
#include "dllmarv3_functions.h"
#include "faces.h"
#include "forward.h"

TAP_FACE(DLLMARV3_FUNCTIONS, fiscal::faces::dllmarv3Face())
