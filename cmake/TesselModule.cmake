# tessel_add_gauge_module(NAME SOURCES src... RESOURCES list-file)
#
# One plug-in module: the gauge's sources, its own copy of the frame, the
# loader glue and its resources embedded from the module's resource list.
# Only Linkage and ImportTable are visible outside the module.
function(tessel_add_gauge_module name)
  cmake_parse_arguments(ARG "" "RESOURCES" "SOURCES" ${ARGN})
  get_filename_component(list_file ${ARG_RESOURCES} ABSOLUTE)
  get_filename_component(list_dir ${list_file} DIRECTORY)
  set(embedded ${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.cpp)
  file(STRINGS ${list_file} list_lines REGEX "^[ \t]*[^# \t]")
  set(resource_files)
  foreach(line IN LISTS list_lines)
    string(REGEX REPLACE "^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+([^ \t]+).*$" "\\1" path "${line}")
    list(APPEND resource_files ${list_dir}/${path})
  endforeach()
  add_custom_command(
    OUTPUT ${embedded}
    COMMAND embed_resources ${list_file} ${list_dir} ${embedded}
    DEPENDS embed_resources ${list_file} ${resource_files}
    COMMENT "Embedding the resources of ${name}")
  add_library(${name} SHARED ${ARG_SOURCES} ${embedded}
              ${CMAKE_SOURCE_DIR}/platform/posix/module_loader_glue.cpp)
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                                           VISIBILITY_INLINES_HIDDEN ON)
  # Each load must start from the module's initial data, so nothing may pin
  # the module in memory after the host unloads it.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined)
  target_link_libraries(${name} PRIVATE tessel_frame tessel_platform)
endfunction()
