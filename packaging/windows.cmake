# Windows flavours: CPack zips the install folder (layout.cmake), one zip
# per flavour.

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
