# A cross build runs its build-time tools (embed_resources) as programs of
# the build machine, and its tests compare with a native tessel-panel and
# native modules. Either name the bin folder of a native build of this tree
# (TESSEL_NATIVE_BIN_DIR), or leave it empty and this build makes what it
# needs in a native sub-build of the same tree, in <build>/native.
include(ExternalProject)

set(TESSEL_NATIVE_BIN_DIR "" CACHE PATH "bin folder of a native build of this tree; empty: build one")

if(TESSEL_NATIVE_BIN_DIR)
  set(TESSEL_NATIVE_BUILD_BIN ${TESSEL_NATIVE_BIN_DIR})
  set(TESSEL_EMBED_COMMAND ${TESSEL_NATIVE_BUILD_BIN}/embed_resources)
  set(TESSEL_EMBED_DEPENDS ${TESSEL_EMBED_COMMAND})
else()
  set(native_dir ${CMAKE_BINARY_DIR}/native)
  set(TESSEL_NATIVE_BUILD_BIN ${native_dir}/bin)
  set(TESSEL_EMBED_COMMAND ${TESSEL_NATIVE_BUILD_BIN}/embed_resources)
  set(native_targets embed_resources)
  if(TESSEL_BUILD_TESTS)
    list(APPEND native_targets tessel-panel Tessel_FMA Tessel_AP Tessel_NAV2)
  endif()
  cmake_host_system_information(RESULT native_jobs QUERY NUMBER_OF_LOGICAL_CORES)
  ExternalProject_Add(native_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${native_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=OFF
               -DTESSEL_BUILD_BENCHMARKS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${native_jobs}
                  --target ${native_targets}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${TESSEL_EMBED_COMMAND}
    INSTALL_COMMAND "")
  set(TESSEL_EMBED_DEPENDS native_tools ${TESSEL_EMBED_COMMAND})
endif()
