# JSON through Debian's nlohmann-json3-dev (header-only), for every build:
# native, Windows and WebAssembly. Its one folder is linked into the build
# tree, so a cross build sees it without the rest of /usr/include.
find_path(TESSEL_JSON_INCLUDE_DIR nlohmann/json.hpp PATHS /usr/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TESSEL_JSON_INCLUDE_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev "
                      "(scripts/setup.sh does)")
endif()
set(tessel_json_dir ${CMAKE_BINARY_DIR}/json_include)
file(MAKE_DIRECTORY ${tessel_json_dir})
file(CREATE_LINK ${TESSEL_JSON_INCLUDE_DIR}/nlohmann ${tessel_json_dir}/nlohmann SYMBOLIC)
add_library(tessel_json INTERFACE)
target_include_directories(tessel_json SYSTEM INTERFACE ${tessel_json_dir})
