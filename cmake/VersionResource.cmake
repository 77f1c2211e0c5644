# Windows file properties (a VERSIONINFO resource) from the project's one
# version number and the licence's copyright line.

set(FISCAL_PRODUCT_NAME "Fiscal Printer Tools")
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" FISCAL_LICENSE_TITLE LIMIT_COUNT 1)
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" FISCAL_LICENSE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set(FISCAL_COPYRIGHT "${FISCAL_LICENSE_COPYRIGHT}. ${FISCAL_LICENSE_TITLE}.")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/LICENSE")

# fiscal_version_numbers(<variable> <separator>): the project's version as
# the four numbers Windows wants ("1.0" is 1, 0, 0, 0).
function(fiscal_version_numbers variable separator)
  set(numbers "")
  foreach(part MAJOR MINOR PATCH TWEAK)
    set(number "${PROJECT_VERSION_${part}}")
    if(number STREQUAL "")
      set(number 0)
    endif()
    list(APPEND numbers "${number}")
  endforeach()
  list(JOIN numbers "${separator}" joined)
  set(${variable} "${joined}" PARENT_SCOPE)
endfunction()

# fiscal_version_resource(<target> <description>): the program's or DLL's
# properties; <description> is what Explorer shows as the file's description.
function(fiscal_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  fiscal_version_numbers(FISCAL_VERSION_NUMBERS ",")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(FISCAL_VERSION_FILETYPE VFT_APP)
    set(suffix "${CMAKE_EXECUTABLE_SUFFIX}")
  else()
    set(FISCAL_VERSION_FILETYPE VFT_DLL)
    set(suffix "${CMAKE_SHARED_LIBRARY_SUFFIX}")
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name "${target}")
  endif()
  set(FISCAL_VERSION_TARGET "${name}")
  set(FISCAL_VERSION_FILENAME "${name}${suffix}")
  set(FISCAL_VERSION_DESCRIPTION "${description}")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/versioninfo.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
endfunction()
