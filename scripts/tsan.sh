#!/usr/bin/env bash
# Builds the suites whose code crosses threads under ThreadSanitizer and runs them: the ad
# service's and the ad wrapper's (callbacks arrive from the network's own thread while the game's
# frames run), the core's (the store's background commit, background scene reads), the
# navigation's (tiles baked on worker threads) and the audio's (the mixer hands sources to the
# device's callback thread). Only those suites' targets are built.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KS_TSAN_BUILD_DIR:-build-tsan}
suites=(tests_engine_platform tests_game_ads tests_engine_core tests_engine_nav tests_engine_audio)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKS_WERROR=ON -DKS_TSAN=ON -DKS_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target "${suites[@]}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
export KS_CONTENT_DIR=$PWD/content
# Newer kernels randomise the address space more than ThreadSanitizer's shadow memory allows;
# running without randomisation avoids its "unexpected memory mapping" failure.
run=()
if command -v setarch >/dev/null && setarch "$(uname -m)" -R true 2>/dev/null; then run=(setarch "$(uname -m)" -R); fi
for suite in "${suites[@]}"; do
    "${run[@]}" "$build/tests/$suite" --gtest_brief=1
done
