#!/usr/bin/env bash
# Times the test command as CI runs it on a machine with two cores: scripts/test.sh pinned to
# cores 0 and 1 (taskset) with two build jobs, on a fresh copy of the tracked files (no build
# folders), once with an empty compiler cache and once with the cache that run filled.
# Prints, for each run, the wall time and the processor time (user + system) and its half,
# which stands for a 2-core run where the wall time is disturbed by other work.
#
#   bash scripts/ci-timing.sh [--cold-only | --warm-only] [--cores LIST] [--keep]
#
# --warm-only reuses the cache of an earlier run of this script (or fills it first).
# The copies and the cache live under ${VZ_TIMING_DIR:-/tmp/vz-ci-timing}.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="cold warm"
cores="0,1"
keep=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --cold-only) runs="cold"; shift ;;
    --warm-only) runs="warm"; shift ;;
    --cores) cores="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "usage: bash scripts/ci-timing.sh [--cold-only|--warm-only] [--cores LIST] [--keep]" >&2
       exit 2 ;;
  esac
done
ncores=$(awk -F, '{print NF}' <<<"$cores")

top="${VZ_TIMING_DIR:-/tmp/vz-ci-timing}"
cache="$top/ccache"
mkdir -p "$top"

# A fresh copy of what git tracks (and the changes not yet committed), as a clone has it.
fresh_copy() {
  local dest="$1"
  rm -rf "$dest"
  mkdir -p "$dest"
  git ls-files -z --cached --others --exclude-standard | \
    (cd "$(git rev-parse --show-toplevel)" && xargs -0 cp --parents -t "$dest" 2>/dev/null || true)
}

time_run() {
  local name="$1"
  # One path for every run: the compiler cache keys debug information on the folder.
  local tree="$top/src"
  fresh_copy "$tree"
  echo "ci-timing: $name run in $tree (cores $cores)"
  local times="$top/$name.times"
  local start end
  start=$(date +%s)
  (cd "$tree" && CCACHE_DIR="$cache" CCACHE_BASEDIR="$tree" CCACHE_MAXSIZE=20G VZ_JOBS="$ncores" \
     /usr/bin/time -f "%e %U %S" -o "$times" taskset -c "$cores" bash scripts/test.sh \
     > "$top/$name.log" 2>&1) || { echo "ci-timing: $name run failed, see $top/$name.log"; }
  end=$(date +%s)
  read -r wall user sys < <(tail -1 "$times")
  awk -v n="$name" -v w="$wall" -v u="$user" -v s="$sys" -v c="$ncores" 'BEGIN {
    printf "ci-timing: %s: wall %.1f min, processor %.1f min (user %.1f + system %.1f), per core %.1f min\n",
      n, w / 60, (u + s) / 60, u / 60, s / 60, (u + s) / 60 / c }'
  grep -E "^ci-step:" "$top/$name.log" || true
  if [[ $keep -eq 0 ]]; then rm -rf "$tree"; fi
}

for run in $runs; do
  if [[ "$run" == "cold" ]]; then
    rm -rf "$cache"
  elif [[ ! -d "$cache" ]]; then
    echo "ci-timing: no cache yet; filling it with a cold run first"
    time_run fill
  fi
  time_run "$run"
done
