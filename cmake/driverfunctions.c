/* One face's function list, as its names and argument counts: preprocessed
 * alone (cmake/DriverFunctions.cmake) with FISCAL_FACE_HEADER naming the
 * list's header and FISCAL_FACE_LIST its macro, it reads
 * "name count name count ...". */
#include FISCAL_FACE_HEADER

/* How many arguments a parenthesised list holds, () being none. */
#define FISCAL_COUNT(...) FISCAL_COUNT_(__VA_OPT__(__VA_ARGS__, ) 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, ~)
#define FISCAL_COUNT_(a1, a2, a3, a4, a5, a6, a7, a8, a9, n, ...) n

#define FISCAL_LISTED(name, parameters, arguments) name FISCAL_COUNT arguments

FISCAL_FACE_LIST(FISCAL_LISTED)
