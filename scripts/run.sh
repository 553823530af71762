#!/usr/bin/env bash
# Installs what is missing, builds (which packs the demo puzzle) and starts
# the demo: the player with its puzzle package, as a publisher ships it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"${JOBS:-$(nproc)}"
exec "$build/demo/jigsaws-demo"
