# Cross build for 64-bit Windows with Debian's mingw-w64.
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

# The POSIX-thread compilers: GoogleTest needs std::mutex, which the
# win32-thread runtime of GCC 12 lacks. -static keeps winpthread inside
# every program and DLL.
set(FISCAL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${FISCAL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FISCAL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${FISCAL_MINGW_TRIPLET}-windres)
set(CMAKE_DLLTOOL      ${FISCAL_MINGW_TRIPLET}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${FISCAL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under the 64-bit Wine loader.
find_program(FISCAL_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(FISCAL_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${FISCAL_WINE64}")
endif()
