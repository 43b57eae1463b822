# The WebAssembly build (preset wasm, emscripten): each gauge module is a
# side module, Tessel_FMA.wasm, that the panel host maps at run time; the
# host is the main module and carries the platform, as the operating system
# that the side modules import their calls from.

# Side modules are shared libraries to CMake; emscripten's toolchain file
# says it has none.
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS TRUE)
set(CMAKE_SHARED_LIBRARY_SUFFIX ".wasm")
set(CMAKE_SHARED_LIBRARY_CREATE_CXX_FLAGS "-sSIDE_MODULE=1")
# Everything that goes into the main module or a side module is position
# independent.
add_compile_options(-fPIC)
# What emscripten's C++ library lacks of C++20.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/wasm/libcxx_compat.h")

# The renderer's stb headers are Debian's (libstb-dev), outside emscripten's
# sysroot; only that folder is searched.
find_path(STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include PATH_SUFFIXES stb
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

set(TESSEL_WASM_DIR ${CMAKE_SOURCE_DIR}/cmake/wasm)
# The JavaScript parts of the platform and of the host.
set(TESSEL_WASM_JS_LIBRARIES
    ${CMAKE_SOURCE_DIR}/platform/wasm/side_module_loader.js
    ${CMAKE_SOURCE_DIR}/platform/wasm/web_audio_output.js
    ${CMAKE_SOURCE_DIR}/host/wasm/program_file.js)
set(TESSEL_GAUGE_MODULES Tessel_FMA Tessel_AP Tessel_NAV2)

find_program(TESSEL_NODE node REQUIRED)

# tessel_link_main_module(TARGET EXPORTS name... OPTIONS option...)
#
# Links TARGET as the main module the gauges' side modules are mapped into.
# A side module imports its calls by name when it is mapped, so the main
# module must export every function and datum the gauge modules import: the
# list is read from the built modules, with EXPORTS (C names, "_main") added.
function(tessel_link_main_module target)
  cmake_parse_arguments(ARG "" "" "EXPORTS;OPTIONS" ${ARGN})
  set(exports_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_exports.json)
  set(module_files)
  foreach(module IN LISTS TESSEL_GAUGE_MODULES)
    list(APPEND module_files $<TARGET_FILE:${module}>)
  endforeach()
  add_custom_command(
    OUTPUT ${exports_file}
    COMMAND ${TESSEL_NODE} ${TESSEL_WASM_DIR}/side_module_imports.js ${exports_file}
            --also ${ARG_EXPORTS} -- ${module_files}
    DEPENDS ${TESSEL_GAUGE_MODULES} ${TESSEL_WASM_DIR}/side_module_imports.js
    COMMENT "Listing what the gauge modules import from ${target}")
  add_custom_target(${target}_exports DEPENDS ${exports_file})
  add_dependencies(${target} ${target}_exports)

  set(js_options)
  foreach(library IN LISTS TESSEL_WASM_JS_LIBRARIES)
    list(APPEND js_options "SHELL:--js-library ${library}")
  endforeach()
  target_link_options(${target} PRIVATE
    -sMAIN_MODULE=2 "-sEXPORTED_FUNCTIONS=@${exports_file}"
    -sALLOW_MEMORY_GROWTH=1 -sALLOW_TABLE_GROWTH=1
    ${js_options} ${ARG_OPTIONS})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${exports_file} ${TESSEL_WASM_JS_LIBRARIES})
endfunction()
