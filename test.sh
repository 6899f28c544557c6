#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

# Beyond the build: Xvfb, xdotool, xprop and ImageMagick's import for the end-to-end test; the
# avr toolchain and sdcc for the firmware tests, and simavr, the Cortex-M toolchain and qemu to
# run the menu engine on an ATmega328P and a Cortex-M0, with libsimavr-dev for the simulated
# board that attaches an HD44780 model and the keys to the ATmega's pins, and the Arduino core
# (arduino-core-avr) that generated sketches are built against; clang for the fuzzers; the desktop file
# validators and dpkg-dev and file for the package test; gettext, whose msgfmt checks the PO
# catalogs written for translators; mingw-w64 and Wine (its 64-bit part,
# which runs the static 64-bit programs) for the Windows build.
tools/install-deps.sh xvfb xauth xdotool x11-utils imagemagick gcc-avr avr-libc binutils-avr \
  sdcc simavr libsimavr-dev arduino-core-avr gcc-arm-none-eabi binutils-arm-none-eabi qemu-system-arm clang libclang-rt-14-dev \
  desktop-file-utils appstream dpkg-dev file g++-mingw-w64-x86-64-posix wine wine64 gettext

# shellcheck source=tools/fast-build-options.sh
source tools/fast-build-options.sh

# Two builds run in the background beside the Linux build, each in a process group of its own,
# at a lower priority, so that they take the cores the Linux build and its tests leave idle
# (configuring, linking, tests that wait on a display or an emulator) rather than slow them:
# - Windows: the core, quintrel-cli and their tests built with mingw-w64 and run under Wine, in
#   a Wine prefix of this run's own (without the .NET and browser parts, which nothing here
#   needs). The Linux tests that run its program and unpack its ZIP (label windows_build) wait
#   for it.
# - the fuzzers, built with clang when it is there, and run at the end.
# Each one's output goes to a log, shown when it fails.
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p build-windows
windows_log=build-windows/windows-test.log fuzz_log=build-fuzz/fuzz-build.log
windows_job='' fuzz_job=''
cleanup() {
  local job
  for job in $windows_job $fuzz_job; do kill -- "-$job" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
set -m
nice -n 10 bash -c 'wineboot --init 2>/dev/null && tools/windows-test.sh build-windows' \
  >"$windows_log" 2>&1 &
windows_job=$!
if command -v clang++ >/dev/null; then
  mkdir -p build-fuzz
  nice -n 10 fuzz/run.sh --build-only >"$fuzz_log" 2>&1 &
  fuzz_job=$!
fi
set +m

# Waits for background job $1 (described as $2), and ends the run showing log $3 if it failed.
wait_for() {
  local status=0
  wait "$1" || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$3" >&2
    echo "$2 failed (exit $status); its log is above." >&2
    exit 1
  fi
}

build=build-test
fast_build_options "$build"
cmake -S . -B "$build" "${fast_options[@]}" -DCMAKE_BUILD_TYPE=Debug -DQUINTREL_SANITIZE=ON \
  -DQUINTREL_BUILD_BENCH=ON -DQUINTREL_WARNINGS_AS_ERRORS=ON \
  -DQUINTREL_WINDOWS_BUILD="$PWD/build-windows" >/dev/null
cmake --build "$build" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE windows_build

wait_for "$windows_job" "The Windows build or its tests under Wine" "$windows_log"
windows_job=''
echo "Windows build and its tests under Wine: $(grep -E 'tests passed' "$windows_log" | tail -n 1)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -L windows_build

# A short smoke run of every fuzzer (about 10 s each) when clang is there; see README.
if [ -n "$fuzz_job" ]; then
  wait_for "$fuzz_job" "The fuzzers' build" "$fuzz_log"
  fuzz_job=''
  fuzz/run.sh 10
fi
