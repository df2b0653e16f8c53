#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on a copy of its seed corpus.
# Usage: fuzz.sh [--built] [total-seconds]: the whole run's budget (default 120, the test
# command's share), divided among the targets by weight; give a bigger budget for a longer hunt.
# --built: build-san is configured and built already (the test command's own build).
# Exits non-zero when a target crashes; the crashing input is kept in build-san/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

built=false
if [[ "${1:-}" == "--built" ]]; then
  built=true
  shift
fi
total=${1:-120}

# target, corpus folder, largest input, weight (share of the budget); the heaviest first, so
# that the cores end together.
targets=(
  "fuzz_protocol_frames protocol_frames 65536 4"
  "fuzz_game_state game_state 8192 3"
  "fuzz_xml_reader xml_reader 4096 3"
  "fuzz_logging_config logging_config 4096 2"
  "fuzz_mini_config mini_config 8192 2"
  "fuzz_converters_xml converters_xml 8192 2"
  "fuzz_format_text format_text 2048 2"
  "fuzz_strings_bundle strings_bundle 4096 1"
  "fuzz_card_text card_text 1024 1"
)

names=()
weights=0
for entry in "${targets[@]}"; do
  read -r target _ _ weight <<<"$entry"
  names+=("$target")
  weights=$((weights + weight))
done
if ! $built; then
  source scripts/sanitized-build.sh
  configure_sanitized_build
  cmake --build build-san -j "$(nproc)" --target "${names[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-san/artifacts

# The targets run side by side, one a core; each keeps its own share of the budget.
jobs=${VZ_JOBS:-$(nproc)}
fuzz_one() {
  local target=$1 corpus=$2 maxlen=$3 limit=$4 status=0
  cp -r "fuzz/corpus/$corpus" "$work/$corpus"
  "build-san/fuzz/$target" -max_total_time="$limit" -rss_limit_mb=2048 -max_len="$maxlen" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="build-san/artifacts/$target-" \
    "$work/$corpus" > "$work/$target.log" 2>&1 || status=$?
  echo "fuzzed $target for ${limit}s"
  cat "$work/$target.log"
  return $status
}
# A target starts as soon as any running one ends.
running=0
failed=0
for entry in "${targets[@]}"; do
  read -r target corpus maxlen weight <<<"$entry"
  limit=$((total * weight / weights))
  ((limit > 0)) || limit=1
  if ((running >= jobs)); then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "$target" "$corpus" "$maxlen" "$limit" &
  running=$((running + 1))
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
