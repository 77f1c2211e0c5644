# What both Windows flavours share; each toolchain file sets
# CMAKE_SYSTEM_PROCESSOR and FISCAL_MINGW_TRIPLET, then includes this.
set(CMAKE_SYSTEM_NAME Windows)

# The POSIX-thread compilers: GoogleTest needs std::mutex, which the
# win32-thread runtime of GCC 12 lacks. -static keeps winpthread inside
# every program and DLL.
set(CMAKE_C_COMPILER   ${FISCAL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FISCAL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${FISCAL_MINGW_TRIPLET}-windres)
set(CMAKE_DLLTOOL      ${FISCAL_MINGW_TRIPLET}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${FISCAL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
