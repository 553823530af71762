#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/, programs named fuzz_*) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in a build directory of its
# own, and runs each for FUZZ_SECONDS (default 60). Seeds come from
# fuzz/seeds/<target>/ and from <BUILD_DIR>/fuzz-seeds/<target>/, which the
# main build fills (the demo packages and the hostile seeds of
# tests/package/FuzzSeeds.cpp). Each input runs under a time limit of
# FUZZ_TIMEOUT seconds (default 10). Findings land in
# <FUZZ_BUILD_DIR>/artifacts and fail the script.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
fuzz_build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
# Inputs stay small so mutations stay fast; seeds are kept below this.
max_len=${FUZZ_MAX_LEN:-65536}
# No input of that size may take longer than this many seconds (with the
# sanitizers on): a slow input is a finding, as a crash is.
per_input=${FUZZ_TIMEOUT:-10}
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DJIGSAWS_BUILD_FUZZERS=ON -DJIGSAWS_BUILD_TESTS=OFF -DJIGSAWS_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$fuzz_build" -j"${JOBS:-$(nproc)}" --target jigsaws_fuzzers

mapfile -t targets < <(find "$fuzz_build/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets were built" >&2
  exit 1
fi

mkdir -p "$fuzz_build/artifacts"
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$fuzz_build/corpus/$name"
  mkdir -p "$corpus"
  for seeds in "fuzz/seeds/$name" "$build/fuzz-seeds/$name"; do
    if [ -d "$seeds" ]; then
      cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
    fi
  done
  dict=()
  if [ -f "fuzz/$name.dict" ]; then
    dict=(-dict="fuzz/$name.dict")
  fi
  echo "fuzz: $name for ${seconds}s on $(find "$corpus" -type f | wc -l) corpus files"
  "$target" "$corpus" "${dict[@]}" -max_total_time="$seconds" -max_len="$max_len" -timeout="$per_input" -print_final_stats=1 \
    -artifact_prefix="$fuzz_build/artifacts/$name-" >"$fuzz_build/$name.log" 2>&1 || {
      echo "fuzz: $name found a problem; see $fuzz_build/$name.log and $fuzz_build/artifacts" >&2
      tail -n 40 "$fuzz_build/$name.log" >&2
      exit 1
    }
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|cov: ' "$fuzz_build/$name.log" | tail -n 4
done
echo "fuzz: ${#targets[@]} passed, 0 failed"
