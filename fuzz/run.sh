#!/usr/bin/env bash
# Builds the fuzzers with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz/, then runs each one for the given number of seconds on one core, as many at
# once as there are cores.
# Usage: fuzz/run.sh <seconds> [target ...]        (no target: every fuzzer)
#        fuzz/run.sh --build-only [target ...]     (builds them and runs none)
# New inputs go to fuzz/work/<target>/ (the committed corpus is only read), crashes to
# fuzz/artifacts/, and each run's full log to fuzz/work/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run.sh <seconds> [target ...]}
shift
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in fuzz/*_fuzzer.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

build=build-fuzz
# shellcheck source=tools/fast-build-options.sh
source tools/fast-build-options.sh
fast_build_options "$build"
cmake -S . -B "$build" "${fast_options[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -g" \
  -DQUINTREL_SANITIZE=ON -DQUINTREL_BUILD_FUZZ=ON \
  -DQUINTREL_BUILD_UI=OFF -DQUINTREL_BUILD_TESTS=OFF -DQUINTREL_BUILD_BENCH=OFF >/dev/null
if ! cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" >"$build/build.log" 2>&1; then
  cat "$build/build.log" >&2
  exit 1
fi
[ "$seconds" != --build-only ] || exit 0

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p fuzz/artifacts

# Runs one fuzzer; its exit status goes to fuzz/work/<target>.status.
run_fuzzer() {
  local target=$1 status=0
  local work=fuzz/work/$target
  mkdir -p "$work" "fuzz/corpus/$target"
  "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 \
    -rss_limit_mb=2048 -artifact_prefix="fuzz/artifacts/$target-" \
    "$work" "fuzz/corpus/$target" >"$work.log" 2>&1 || status=$?
  echo "$status" >"$work.status"
}

mkdir -p fuzz/work
cores=$(nproc)
for target in "${targets[@]}"; do
  while [ "$(jobs -pr | wc -l)" -ge "$cores" ]; do wait -n || true; done
  rm -f "fuzz/work/$target.status"
  run_fuzzer "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  log=fuzz/work/$target.log
  status=$(cat "fuzz/work/$target.status" 2>/dev/null || echo "?")
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$status" = 0 ]; then
    echo "$target: ${executions:-?} executions in ${seconds} s, 0 crashes"
  else
    echo "$target: FAILED (exit $status) after ${executions:-?} executions; log $log" >&2
    grep -E -A 30 "^(==[0-9]+==ERROR|\*\*\* fuzz check failed|.*runtime error)" "$log" | head -n 60 >&2 || tail -n 40 "$log" >&2
    failed+=("$target")
  fi
done
[ ${#failed[@]} -eq 0 ]
