#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings as errors) and runs
# every test, then builds everything again with AddressSanitizer and
# UndefinedBehaviorSanitizer (the asan-ubsan preset, leak detection on) and runs
# every test there too. Last, a plain Release build as a packager makes it (no
# options given) and the Debian package from it, checked by lintian.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# As many compile jobs as the machine has cores; tests run on fewer, since the
# end-to-end tests each drive a virtual display and a sound server.
jobs=${JOBS:-$(nproc)}
test_jobs=${TEST_JOBS:-$(( jobs < 6 ? jobs : 6 ))}
export JOBS=$jobs

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJIGSAWS_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j"$jobs"

# Every fuzz target for a bounded time (FUZZ_SECONDS each), seeded from this build.
BUILD_DIR="$build" scripts/fuzz.sh

# A test that hangs fails after ten minutes instead of stalling the run.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$test_jobs" --timeout 600

cmake --preset asan-ubsan
cmake --build --preset asan-ubsan -j"$jobs"
ctest --preset asan-ubsan -j"$test_jobs"

BUILD_DIR="${RELEASE_BUILD_DIR:-build-release}" scripts/package-deb.sh
