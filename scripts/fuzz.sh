#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a minute on a copy of its seed
# corpus. Exits non-zero when a target crashes; the crashing input is kept in
# build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${VZ_FUZZ_SECONDS:-60}

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVZ_FUZZ=ON -DVZ_QT_FREE_ONLY=ON -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$(nproc)" --target fuzz_protocol_frames fuzz_game_state

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/artifacts

run() {
  local target=$1 corpus=$2 maxlen=$3 limit=${4:-$seconds}
  cp -r "fuzz/corpus/$corpus" "$work/$corpus"
  echo "fuzzing $target for ${limit}s"
  "build-fuzz/fuzz/$target" -max_total_time="$limit" -rss_limit_mb=2048 -max_len="$maxlen" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" \
    "$work/$corpus"
}

run fuzz_protocol_frames protocol_frames 65536
run fuzz_game_state game_state 8192 $(( seconds < 30 ? seconds : 30 ))
