#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then builds
# everything again with AddressSanitizer and UndefinedBehaviorSanitizer (the
# asan-ubsan preset, leak detection on) and runs every test there too.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2

# Every fuzz target for a bounded time (FUZZ_SECONDS each), seeded from this build.
BUILD_DIR="$build" scripts/fuzz.sh

# A test that hangs fails after ten minutes instead of stalling the run.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600

cmake --preset asan-ubsan
cmake --build --preset asan-ubsan
ctest --preset asan-ubsan -j2
