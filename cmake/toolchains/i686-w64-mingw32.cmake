# Cross build for 32-bit Windows with Debian's mingw-w64.
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-w64-mingw32.cmake
# Nothing built here can run on these machines (no 32-bit execution): the
# results are checked as files here, and the programs run under 32-bit
# Wine in an emulated i386 machine (scripts/i386-run), whose loader this is.
set(CMAKE_SYSTEM_PROCESSOR X86)
set(FISCAL_MINGW_TRIPLET i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine)
