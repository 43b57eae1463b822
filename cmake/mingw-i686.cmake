# The Windows modules and the Windows panel host: mingw-w64, 32-bit, the
# target the simulator loads. Programs built here run under Wine on Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TESSEL_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSEL_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${TESSEL_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${TESSEL_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TESSEL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host and the test programs: SSE2 doubles, the same results as the
# 64-bit native build. The modules' code is built for any Pentium instead
# (tessel_pentium_code in cmake/TesselModule.cmake).
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# Tests run the Windows programs through Wine.
find_program(TESSEL_WINE wine)
if(TESSEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSEL_WINE})
endif()
