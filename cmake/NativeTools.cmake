# A cross build runs its build-time tools (embed_resources) as programs of
# the build machine. Either name a folder that holds a native embed_resources
# (TESSEL_NATIVE_TOOLS_DIR), or leave it empty and this build makes them in
# a native sub-build of the same tree, in <build>/native.
include(ExternalProject)

set(TESSEL_NATIVE_TOOLS_DIR "" CACHE PATH "Folder with a native embed_resources; empty: build one")

if(TESSEL_NATIVE_TOOLS_DIR)
  set(TESSEL_EMBED_COMMAND ${TESSEL_NATIVE_TOOLS_DIR}/embed_resources)
  set(TESSEL_EMBED_DEPENDS ${TESSEL_EMBED_COMMAND})
else()
  set(TESSEL_NATIVE_BUILD_DIR ${CMAKE_BINARY_DIR}/native)
  set(TESSEL_EMBED_COMMAND ${TESSEL_NATIVE_BUILD_DIR}/bin/embed_resources)
  ExternalProject_Add(native_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${TESSEL_NATIVE_BUILD_DIR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=OFF
               -DTESSEL_BUILD_BENCHMARKS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target embed_resources
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${TESSEL_EMBED_COMMAND}
    INSTALL_COMMAND "")
  set(TESSEL_EMBED_DEPENDS native_tools ${TESSEL_EMBED_COMMAND})
endif()
