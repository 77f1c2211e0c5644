# A driver face's function list (drivers/include/<face>_functions.h) read at
# configure time by the compiler's own preprocessor, and the files the
# linkers and the PE checks take written from it into the build tree, so none
# of them can drift from the list.

# fiscal_read_driver_functions(<header> <macro> <names var> <counts var>):
# the functions' names in the list's order and, for each, how many 32-bit
# arguments it takes (every parameter is an int32_t or a pointer).
function(fiscal_read_driver_functions header macro names_var counts_var)
  set(lister "${PROJECT_SOURCE_DIR}/cmake/driverfunctions.c")
  execute_process(
    COMMAND "${CMAKE_C_COMPILER}" -E -P "-DFISCAL_FACE_HEADER=\"${header}\""
            "-DFISCAL_FACE_LIST=${macro}" "${lister}"
    OUTPUT_VARIABLE listed
    ERROR_VARIABLE problems
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${header}: ${macro} cannot be expanded:\n${problems}")
  endif()
  separate_arguments(tokens UNIX_COMMAND "${listed}")
  set(names "")
  set(counts "")
  list(LENGTH tokens length)
  math(EXPR odd "${length} % 2")
  if(length EQUAL 0 OR odd)
    message(FATAL_ERROR "${header}: ${macro} lists no function, or one without its count: ${listed}")
  endif()
  while(tokens)
    list(POP_FRONT tokens name count)
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$" OR NOT count MATCHES "^[0-9]$")
      message(FATAL_ERROR "${header}: ${macro} expands to \"${name} ${count}\", not a name and a count")
    endif()
    list(APPEND names ${name})
    list(APPEND counts ${count})
  endwhile()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${header}" "${lister}")
  set(${names_var} "${names}" PARENT_SCOPE)
  set(${counts_var} "${counts}" PARENT_SCOPE)
endfunction()

# Writes `file` only when its content changes, so nothing relinks needlessly.
function(fiscal_write_if_changed file content)
  if(EXISTS "${file}")
    file(READ "${file}" written)
    if(written STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${content}")
endfunction()

# fiscal_driver_function_files(<library> <names> <counts> <dir>) writes
#   <dir>/<library>.def        LIBRARY and EXPORTS as Name@bytes (i686 __stdcall)
#   <dir>/exports.map          the Linux version script: only the face leaves
#   <dir>/<library>.functions  the PE checks' list: name and argument count
function(fiscal_driver_function_files library names counts dir)
  set(def "LIBRARY ${library}.dll\nEXPORTS\n")
  set(map "{\n  global:\n")
  set(functions "")
  foreach(name count IN ZIP_LISTS names counts)
    math(EXPR bytes "${count} * 4")
    string(APPEND def "  ${name}@${bytes}\n")
    string(APPEND map "    ${name};\n")
    string(APPEND functions "${name} ${count}\n")
  endforeach()
  string(APPEND map "  local:\n    *;\n};\n")
  fiscal_write_if_changed("${dir}/${library}.def" "${def}")
  fiscal_write_if_changed("${dir}/exports.map" "${map}")
  fiscal_write_if_changed("${dir}/${library}.functions" "${functions}")
endfunction()
