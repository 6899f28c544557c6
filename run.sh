#!/usr/bin/env bash
# Installs what is missing, builds in Release, and starts the editor with this script's
# arguments.
set -euo pipefail
cd "$(dirname "$0")"

# Says "Installing …" itself, and only when something is missing.
tools/install-deps.sh

build=build-release
echo "Building (first time: about 3 minutes) …"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUINTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quintrel

echo "Starting Quintrel"
exec "$build/ui/quintrel" "$@"
