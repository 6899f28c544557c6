#!/usr/bin/env bash
# Installs what is missing, builds in Release, and starts the editor.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

build=build-release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUINTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ -x "$build/ui/quintrel" ]; then
  exec "$build/ui/quintrel" "$@"
fi
echo "Built the core libraries; the editor window is not part of this build yet."
