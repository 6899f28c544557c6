# shellcheck shell=bash
# Sourced by the build scripts (test.sh, tools/windows-test.sh, fuzz/run.sh). Chooses the
# faster tools for a build where they are installed, none of them required:
#   - Ninja, for a build folder that does not exist yet (a folder keeps the generator it was
#     made with). It starts each target's compiles before the libraries under it are linked
#     and skips Make's per-target dependency scans.
#   - lld, for programs linked with the host's gcc or clang: the sanitized Qt programs link in
#     a fraction of the time the default linker takes.
#   - ccache: a second run recompiles only what changed (CCACHE_DISABLE=1 turns it off).
# Usage: fast_build_options BUILD_DIR [host|cross]; the options are left in the array
# fast_options, to pass on to cmake when it configures BUILD_DIR.
fast_build_options() {
  local build=$1 kind=${2:-host}
  fast_options=()
  if command -v ninja >/dev/null && [ ! -f "$build/CMakeCache.txt" ]; then
    fast_options+=(-G Ninja)
  fi
  if [ "$kind" = host ] && command -v ld.lld >/dev/null; then
    fast_options+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
                   -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld)
  fi
  if command -v ccache >/dev/null; then
    fast_options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
}
