#!/usr/bin/env bash
# Builds the core, quintrel-cli and their tests for Windows with mingw-w64 and runs the tests
# under Wine. GoogleTest is cross-built once from Debian's sources in /usr/src/googletest.
# Usage: tools/windows-test.sh BUILD_DIR   (Wine's settings from WINEPREFIX and WINEDEBUG)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
toolchain=$PWD/cmake/toolchains/mingw-w64-x86_64.cmake
gtest=$PWD/$build/googletest-install

# shellcheck source=tools/fast-build-options.sh
source tools/fast-build-options.sh

if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  fast_build_options "$build/googletest" cross
  cmake -S /usr/src/googletest -B "$build/googletest" "${fast_options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
  cmake --build "$build/googletest" -j "$(nproc)" >/dev/null
  cmake --install "$build/googletest" >/dev/null
fi

fast_build_options "$build" cross
cmake -S . -B "$build" "${fast_options[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_FIND_ROOT_PATH="$gtest" -DCMAKE_BUILD_TYPE=Debug -DQUINTREL_BUILD_UI=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
