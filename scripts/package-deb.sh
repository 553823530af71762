#!/usr/bin/env bash
# Makes the Debian package from a plain Release build, configured as a
# packager configures it (no options of the project given but leaving out the
# test programs, which the package does not ship), and checks it
# (tests/install/check-deb.sh: lintian finds no error, the files and the
# dependencies are there). Prints the package's path last.
#
#   BUILD_DIR=build-release scripts/package-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=${BUILD_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DJIGSAWS_BUILD_TESTS=OFF
cmake --build "$build" -j"${JOBS:-$(nproc)}"

rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package"
deb=$(find "$build/package" -maxdepth 1 -name 'jigsaws_*.deb')
tests/install/check-deb.sh "$deb"
echo "$deb"
