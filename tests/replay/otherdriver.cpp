// A Dllmarv3 driver that is not our stand-in: it answers every call with 0
// and does to LeRegistrador's destination what the register asks, so a
// replay's guard bytes have something to catch.
#include <cstring>

#include "dllmarv3.h"

extern "C" {

DRIVER_API int32_t DRIVER_CALL Relatorio_XZ(const char *) { return 0; }
DRIVER_API int32_t DRIVER_CALL CargaAliquota(const char *, const char *) { return 0; }
DRIVER_API int32_t DRIVER_CALL AbreGaveta(void) { return 0; }

DRIVER_API int32_t DRIVER_CALL LeRegistrador(const char *reg, char *destination)
{
    if (std::strcmp(reg, "past") == 0)  // four bytes past the end
        std::memset(destination, '9', DLLMARV3_REGISTER_SIZE + 4);
    else if (std::strcmp(reg, "before") == 0)
        destination[-1] = '9';
    else if (std::strcmp(reg, "nonul") == 0)
        std::memset(destination, '9', DLLMARV3_REGISTER_SIZE);
    else if (std::strcmp(reg, "none") != 0)
        std::strcpy(destination, "000001");
    return 0;
}

}  // extern "C"
