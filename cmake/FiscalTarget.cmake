# Per-target build settings shared by every target of the project.

# fiscal_target(<target>): C++20, warnings, and the sanitizers when asked for.
# On Windows every program and library carries its C and C++ runtime inside
# (static libgcc, libstdc++ and winpthread), so it needs only Windows' own
# DLLs beside its driver.
function(fiscal_target target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12's libstdc++ warns of overlapping copies inside its own string
  # concatenation once inlined (a false alarm, quiet from GCC 13 on).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(WIN32)
    target_link_options(${target} PRIVATE -static)
  endif()
  if(FISCAL_SANITIZE AND NOT WIN32)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# fiscal_program(<target>): a program bound at load to its driver library.
# Linux: every driver function is resolved at start (-z now), and the driver
# is looked up beside the program; LD_LIBRARY_PATH still comes first.
# Windows: a GUI-subsystem program; the loader binds the driver's functions
# at start and looks for the DLL beside the program first.
function(fiscal_program target)
  fiscal_target(${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${FISCAL_BIN_DIR}")
  if(WIN32)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  else()
    target_link_options(${target} PRIVATE -Wl,-z,now -Wl,--enable-new-dtags)
    set_target_properties(${target} PROPERTIES
      BUILD_RPATH "$ORIGIN"
      INSTALL_RPATH "$ORIGIN"
      BUILD_WITH_INSTALL_RPATH ON)
  endif()
endfunction()

# fiscal_driver(<target> [DEF <file.def>]): a stand-in driver library
# exporting only its C face.
#
# Windows: <target>.dll with no "lib" prefix. DEF lists the exports as
# Name@bytes (bytes of arguments, the 32-bit __stdcall decoration). On i686
# the exports lose that decoration (--kill-at), as real drivers' do, and the
# import library is made from the same list with dlltool -k, so programs
# call the decorated symbol and import the undecorated name. On x86-64 there
# is one convention and no decoration: the list is used without the @bytes.
function(fiscal_driver target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DEF" "")
  fiscal_target(${target})
  target_compile_definitions(${target} PRIVATE DRIVER_BUILD)
  get_target_property(type ${target} TYPE)
  if(NOT WIN32)
    set_target_properties(${target} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY "${FISCAL_BIN_DIR}"
      C_VISIBILITY_PRESET hidden
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
    return()
  endif()
  if(NOT type STREQUAL "SHARED_LIBRARY")
    return()
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY "${FISCAL_BIN_DIR}")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${target} PRIVATE -Wl,--kill-at)
  endif()
  if(NOT arg_DEF)
    return()
  endif()
  file(READ "${arg_DEF}" exports)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    string(REGEX REPLACE "@[0-9]+" "" exports "${exports}")
  endif()
  set(def "${CMAKE_CURRENT_BINARY_DIR}/${target}.def")
  if(EXISTS "${def}")
    file(READ "${def}" written)
  endif()
  if(NOT written STREQUAL exports)
    file(WRITE "${def}" "${exports}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${arg_DEF}")
  target_sources(${target} PRIVATE "${def}")
  # Replaces the linker's import library, whose i686 symbols would lack the
  # decoration the callers' references carry.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_DLLTOOL}" -k -d "${def}" -D "$<TARGET_FILE_NAME:${target}>"
            -l "$<TARGET_LINKER_FILE:${target}>"
    VERBATIM)
endfunction()

# fiscal_install_driver(<target>): the driver goes beside the programs. On
# Windows only the DLL itself; its import library is for building only.
function(fiscal_install_driver target)
  if(WIN32)
    install(TARGETS ${target}
      RUNTIME DESTINATION "${FISCAL_INSTALL_PROGRAMDIR}"
      ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Development EXCLUDE_FROM_ALL)
  else()
    install(TARGETS ${target} LIBRARY DESTINATION "${FISCAL_INSTALL_PROGRAMDIR}")
  endif()
endfunction()
