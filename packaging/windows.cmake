# Windows flavours: CPack zips the install folder (layout.cmake) and makes
# an installer of it, one of each per flavour.

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(FISCAL_WINDOWS_FLAVOUR win64)
else()
  set(FISCAL_WINDOWS_FLAVOUR win32)
endif()

# A note in Portuguese for whoever unpacks or installs it, and the licence
# with Windows line ends, which the installer shows.
set(FISCAL_WINDOWS_LICENCE "${PROJECT_BINARY_DIR}/packaging/LICENSE.txt")
configure_file("${PROJECT_SOURCE_DIR}/LICENSE" "${FISCAL_WINDOWS_LICENCE}" @ONLY NEWLINE_STYLE CRLF)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/windows/LEIAME.txt" "${FISCAL_WINDOWS_LICENCE}"
  DESTINATION "${FISCAL_INSTALL_PROGRAMDIR}")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME "FiscalPrinterTools")
set(CPACK_PACKAGE_VENDOR "FiscalPrinterTools")
set(FISCAL_WINDOWS_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${FISCAL_WINDOWS_FLAVOUR}")
set(CPACK_PACKAGE_FILE_NAME "${FISCAL_WINDOWS_PACKAGE_FILE_NAME}")
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE "${FISCAL_WINDOWS_LICENCE}")
# The zip holds one folder; the installer puts its contents in its own.
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/packaging/windows/cpackoptions.cmake")

# The installer (packaging/windows/NSIS.template.in), with Debian's makensis.
set(CPACK_MODULE_PATH "${PROJECT_SOURCE_DIR}/packaging/windows")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${CPACK_PACKAGE_NAME}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${CPACK_PACKAGE_NAME}")
set(CPACK_NSIS_PACKAGE_NAME "${FISCAL_PRODUCT_NAME}")
set(CPACK_NSIS_INSTALLED_ICON_NAME "cupomtef.exe")
fiscal_version_numbers(CPACK_FISCAL_VERSION_NUMBERS ".")
set(CPACK_FISCAL_COPYRIGHT "${FISCAL_COPYRIGHT}")
if(FISCAL_WINDOWS_FLAVOUR STREQUAL "win64")
  # The 64-bit flavour's installer is a 64-bit program too: it runs where
  # no 32-bit code can.
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_FISCAL_NSIS_TARGET "  Target amd64-unicode")
  set(CPACK_FISCAL_MENU_FOLDER "${FISCAL_PRODUCT_NAME}")
else()
  # Beside the 64-bit flavour on a 64-bit Windows, under names of its own.
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
  set(CPACK_FISCAL_NSIS_TARGET "")
  set(CPACK_FISCAL_MENU_FOLDER "${FISCAL_PRODUCT_NAME} (32 bits)")
endif()
set(CPACK_NSIS_DISPLAY_NAME "${CPACK_FISCAL_MENU_FOLDER} ${PROJECT_VERSION}")

# What the installer's script takes from the project: the drivers a vendor's
# may stand in for, and the Start-menu shortcuts, named as the Linux menu
# entries.
set(FISCAL_WINDOWS_DRIVERS DllQ7.dll Dllmarv3.dll)
set(FISCAL_WINDOWS_PROGRAMS "cupomtef.exe|cupomtef.desktop" "Kesta.exe|kesta.desktop"
  "ImpressoraVirtual.exe|impressora-virtual.desktop")
# The shortcut earlier versions made to the virtual printer's folder, which
# the virtual printer's window replaces: removed on install and uninstall.
set(FISCAL_WINDOWS_FORMER_SHORTCUTS "Papel da impressora virtual")

set(drivers "")
foreach(driver IN LISTS FISCAL_WINDOWS_DRIVERS)
  string(APPEND drivers "  !insertmacro \${MACRO} \"${driver}\"\n")
endforeach()
set(create "")
set(delete "")
foreach(entry IN LISTS FISCAL_WINDOWS_PROGRAMS)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 exe)
  list(GET entry 1 desktop)
  file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/${desktop}" name ENCODING UTF-8 REGEX "^Name=" LIMIT_COUNT 1)
  file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/${desktop}" comment ENCODING UTF-8 REGEX "^Comment=" LIMIT_COUNT 1)
  string(REPLACE "Name=" "" name "${name}")
  string(REPLACE "Comment=" "" comment "${comment}")
  string(APPEND create "  CreateShortCut \"\${FOLDER}\\${name}.lnk\" \"$INSTDIR\\${exe}\" \"\" \"$INSTDIR\\${exe}\" 0 SW_SHOWNORMAL \"\" \"${comment}\"\n")
  string(APPEND delete "  Delete \"\${FOLDER}\\${name}.lnk\"\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/packaging/${desktop}")
endforeach()
foreach(former IN LISTS FISCAL_WINDOWS_FORMER_SHORTCUTS)
  string(APPEND create "  Delete \"\${FOLDER}\\${former}.lnk\"\n")
  string(APPEND delete "  Delete \"\${FOLDER}\\${former}.lnk\"\n")
endforeach()

set(CPACK_FISCAL_NSIS_INCLUDE "${PROJECT_BINARY_DIR}/packaging/installer.nsh")
file(CONFIGURE OUTPUT "${CPACK_FISCAL_NSIS_INCLUDE}" @ONLY CONTENT "; Made by packaging/windows.cmake.
!macro FiscalForEachDriver MACRO
${drivers}!macroend

!macro FiscalCreateShortcuts FOLDER
${create}!macroend

!macro FiscalDeleteShortcuts FOLDER
${delete}!macroend
")

include(CPack)
