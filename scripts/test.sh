#!/usr/bin/env bash
# Sets up, builds everything with warnings as errors and runs every test (under a virtual display,
# so the window and screenshot tests run too). KS_BUILD_DIR, KS_CMAKE_ARGS and KS_CTEST_ARGS select
# other builds and test subsets.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${KS_BUILD_DIR:-build}
jobs=$(nproc)
# shellcheck disable=SC2086
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKS_WERROR=ON ${KS_CMAKE_ARGS:-}
cmake --build "$build" -j"$jobs"
# shellcheck disable=SC2086
xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 900 ${KS_CTEST_ARGS:-}
