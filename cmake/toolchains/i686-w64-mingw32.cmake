# Cross build for 32-bit Windows with Debian's mingw-w64.
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-w64-mingw32.cmake
# Nothing built here can run on these machines (no 32-bit execution): the
# results are checked as files.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)

# The POSIX-thread compilers: GoogleTest needs std::mutex, which the
# win32-thread runtime of GCC 12 lacks. -static keeps winpthread inside
# every program and DLL.
set(FISCAL_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${FISCAL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FISCAL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${FISCAL_MINGW_TRIPLET}-windres)
set(CMAKE_DLLTOOL      ${FISCAL_MINGW_TRIPLET}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${FISCAL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
