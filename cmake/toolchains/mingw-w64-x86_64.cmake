# Builds for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix), whose
# POSIX thread model gives std::thread and std::mutex. Programs are linked statically, so
# each is one .exe that runs on a bare Windows. Where Wine is installed, tests run under it.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#         -DQUINTREL_BUILD_UI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUINTREL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUINTREL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUINTREL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUINTREL_MINGW_TRIPLE}-windres)

# Libraries and packages from the target's root only, never the build machine's; a cross
# build of GoogleTest is added with -DCMAKE_FIND_ROOT_PATH=<its install prefix>.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QUINTREL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(QUINTREL_WINE wine)
if(QUINTREL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUINTREL_WINE})
endif()
