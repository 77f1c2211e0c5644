# Per-target build settings shared by every target of the project.

# fiscal_target(<target>): C++20, warnings, and the sanitizers when asked for.
function(fiscal_target target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(FISCAL_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# fiscal_program(<target>): a program bound at load to its driver library.
# Every driver function is resolved at start (-z now), and the driver is
# looked up beside the program; LD_LIBRARY_PATH still comes first.
function(fiscal_program target)
  fiscal_target(${target})
  target_link_options(${target} PRIVATE -Wl,-z,now -Wl,--enable-new-dtags)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${FISCAL_BIN_DIR}"
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN"
    BUILD_WITH_INSTALL_RPATH ON)
endfunction()

# fiscal_driver(<target>): a stand-in driver library exporting only its C face.
function(fiscal_driver target)
  fiscal_target(${target})
  target_compile_definitions(${target} PRIVATE DRIVER_BUILD)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${FISCAL_BIN_DIR}"
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()
