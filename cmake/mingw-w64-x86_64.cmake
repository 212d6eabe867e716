# Cross build for 64-bit Windows with Debian's MinGW-w64 toolchain (g++-mingw-w64-x86-64).
# The tests run under Wine through the emulator setting, so ctest works as on any host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOLLORY_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model gives std::thread and std::mutex with Debian's GCC 12.
set(CMAKE_C_COMPILER ${TOLLORY_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLLORY_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLLORY_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOLLORY_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without Qt, everything is linked in (libgcc, libstdc++ and winpthread included), so an .exe
# runs by itself. Qt's DLLs use the shared runtime, and a program that uses them must share it.
if(NOT TOLLORY_MINGW_SHARED_RUNTIME)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()

find_program(TOLLORY_WINE NAMES wine NO_CMAKE_FIND_ROOT_PATH)
if(TOLLORY_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TOLLORY_WINE})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
