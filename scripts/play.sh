#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to kickstand.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${KS_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kickstand
exec "$build/kickstand" "$@"
