# Windows flavours: the programs and their drivers install side by side in
# one folder, and CPack zips that folder (one zip per flavour).
set(CMAKE_INSTALL_BINDIR "." CACHE PATH "Programs and driver DLLs, side by side")

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(FISCAL_WINDOWS_FLAVOUR win64)
else()
  set(FISCAL_WINDOWS_FLAVOUR win32)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME "FiscalPrinterTools")
set(CPACK_PACKAGE_VENDOR "FiscalPrinterTools")
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${FISCAL_WINDOWS_FLAVOUR}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
