# tessel_add_gauge_module(NAME SOURCES src... RESOURCES list-file
#                         [DESCRIPTION text])
#
# One plug-in module: the gauge's sources, its own copy of the frame and its
# resources from the module's resource list. Only Linkage and ImportTable are
# visible outside the module. On Windows it also carries a version resource:
# the project's version, the product, the gauge's name and DESCRIPTION.
#   POSIX:   NAME.so with the resources embedded as a table, and the loader
#            glue that tells the platform library when it is mapped.
#   Windows: NAME.gau with the same files compiled in by windres; the loader
#            calls module_entry itself.

if(WIN32)
  enable_language(RC)
endif()

# The embed tool runs at build time, so it is always a program of the build
# machine; a cross build points these at a native one (cmake/NativeTools.cmake).
if(NOT DEFINED TESSEL_EMBED_COMMAND)
  set(TESSEL_EMBED_COMMAND embed_resources)
  set(TESSEL_EMBED_DEPENDS embed_resources)
endif()

# tessel_pentium_code(TARGET): on Windows, TARGET's code goes into modules,
# which run on any Pentium-class PC: i586 instructions and x87 arithmetic
# (frame/x87_entry_guard.h sets its precision), no SSE, MMX, CMOV or FCOMI.
# Nothing in a module throws, so it needs no unwinder and no C++ runtime.
# The host and the test programs keep the toolchain's SSE2 arithmetic, the
# native build's results.
function(tessel_pentium_code target)
  if(WIN32)
    target_compile_options(${target} PRIVATE -march=pentium -mfpmath=387 -mno-sse -mno-mmx
                           -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables)
  endif()
endfunction()

function(tessel_add_gauge_module name)
  cmake_parse_arguments(ARG "" "RESOURCES;DESCRIPTION" "SOURCES" ${ARGN})
  get_filename_component(list_file ${ARG_RESOURCES} ABSOLUTE)
  get_filename_component(list_dir ${list_file} DIRECTORY)
  file(STRINGS ${list_file} list_lines REGEX "^[ \t]*[^# \t]")
  set(resource_files)
  foreach(line IN LISTS list_lines)
    string(REGEX REPLACE "^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+([^ \t]+).*$" "\\1" path "${line}")
    list(APPEND resource_files ${list_dir}/${path})
  endforeach()

  if(WIN32)
    set(embedded ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
    set(embed_mode --rc)
    set(module_name ${name})
    set(module_description "${ARG_DESCRIPTION}")
    if(NOT module_description)
      set(module_description "${name}")
    endif()
    configure_file(${CMAKE_SOURCE_DIR}/cmake/module_version.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc @ONLY)
    set(glue ${CMAKE_SOURCE_DIR}/platform/win32/no_runtime_start.cpp
             ${CMAKE_SOURCE_DIR}/platform/win32/runtime_replacements.cpp
             ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc)
  else()
    set(embedded ${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.cpp)
    set(embed_mode)
    set(glue ${CMAKE_SOURCE_DIR}/platform/posix/module_loader_glue.cpp)
  endif()
  add_custom_command(
    OUTPUT ${embedded}
    COMMAND ${TESSEL_EMBED_COMMAND} ${embed_mode} ${list_file} ${list_dir} ${embedded}
    DEPENDS ${TESSEL_EMBED_DEPENDS} ${list_file} ${resource_files}
    COMMENT "Embedding the resources of ${name}")
  add_library(${name} SHARED ${ARG_SOURCES} ${embedded} ${glue})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                                           VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE tessel_frame tessel_platform)
  tessel_pentium_code(${name})

  if(WIN32)
    # windres reads the script's files itself; they are the rc's dependencies.
    set_source_files_properties(${embedded} PROPERTIES OBJECT_DEPENDS "${resource_files}")
    set_target_properties(${name} PROPERTIES SUFFIX ".gau"
                                             RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/modules)
    # module_entry is the entry point, with no C runtime start-up before it
    # (platform/win32/no_runtime_start.cpp). Without it nothing would fix up
    # data imported from a DLL, so importing data is a link error. No
    # runtime library is linked but the system's DLLs (msvcrt for memcpy and
    # its kin) and libgcc's helpers, whose every instruction the Pentium
    # check (tests/win32/pentium_instructions.sh) reads; what the gauges
    # need beyond them is in platform/win32/runtime_replacements.cpp.
    target_link_options(${name} PRIVATE -nostdlib -Wl,-e,_module_entry@12
                        -Wl,--disable-auto-import -Wl,--disable-runtime-pseudo-reloc
                        -Wl,--no-insert-timestamp)
    target_link_libraries(${name} PRIVATE msvcrt gcc)
  elseif(EMSCRIPTEN)
    # A side module: the platform's calls and the C library are imported
    # from the main module (the panel host) when the module is mapped. Its
    # own exports are bound inside it, never to another module's.
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic)
  else()
    # Each load must start from the module's initial data, so nothing may pin
    # the module in memory after the host unloads it.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined)
  endif()
endfunction()
