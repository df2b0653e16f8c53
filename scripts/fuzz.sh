#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a minute on a copy of its seed
# corpus. Exits non-zero when a target crashes; the crashing input is kept in
# build-san/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${VZ_FUZZ_SECONDS:-60}

source scripts/sanitized-build.sh
configure_sanitized_build
cmake --build build-san -j "$(nproc)" --target fuzz_protocol_frames fuzz_game_state

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-san/artifacts

run() {
  local target=$1 corpus=$2 maxlen=$3 limit=${4:-$seconds}
  cp -r "fuzz/corpus/$corpus" "$work/$corpus"
  echo "fuzzing $target for ${limit}s"
  "build-san/fuzz/$target" -max_total_time="$limit" -rss_limit_mb=2048 -max_len="$maxlen" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="build-san/artifacts/$target-" \
    "$work/$corpus"
}

run fuzz_protocol_frames protocol_frames 65536
run fuzz_game_state game_state 8192 $(( seconds < 30 ? seconds : 30 ))
