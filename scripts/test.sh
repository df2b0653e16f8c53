#!/usr/bin/env bash
# Installs what is missing, checks the layering and the formatting, then builds the whole
# program, its tests and the fuzz targets once, with AddressSanitizer and UndefinedBehavior-
# Sanitizer and warnings as errors, and runs every test in that build; a sanitizer report
# fails the run. The report of what the programs never reach is printed (made beside the
# journeys), the fuzz targets run for a short while, and the Qt-free libraries (the data model
# among them) are built with ThreadSanitizer and their tests run again.
# Each step prints a "ci-step:" line with its time (scripts/ci-timing.sh collects them).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=${VZ_JOBS:-$(nproc)}  # parallel jobs; VZ_JOBS limits them on a shared machine
# Most tests spend their time waiting on windows, timers and the test rooms, so twice as many
# run at once as there are cores.
test_jobs=$((jobs * 2))

# Each step's wall time and the processor time (user + system) its programs took: a step that
# uses far less than the cores can give waits on something.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
step_start=$(date +%s)
step_cpu=0
step() {
  local now cpu
  now=$(date +%s)
  # times in this shell (a subshell has no children of its own): its second line is what the
  # finished children took, "1m2.345s 0m0.678s".
  times > "$times_file"
  cpu=$(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
    "$times_file")
  echo "ci-step: $1 $((now - step_start)) s, $((cpu - step_cpu)) processor-s"
  step_start=$now
  step_cpu=$cpu
}

python3 scripts/check-layers.py --self-test
python3 scripts/unreached.py --self-test
python3 scripts/check-layers.py

# Our sources: the tracked ones, or every one outside the build folders without git.
sources() {
  if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.h'
  else
    find . -path './build*' -prune -o -path './.*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}
sources | xargs -0 -n 40 -P "$jobs" clang-format-14 --dry-run --Werror
step "checks"

# What failed in a build's last test run, since the failing test's own output lies far above
# the end of a long log.
digest() {
  echo "---- what failed in $1 ----"
  local log="$1/Testing/Temporary/LastTest.log"
  cat "$1/Testing/Temporary/LastTestsFailed.log" 2> /dev/null || true
  grep -a -E '^\[  FAILED  \] [A-Za-z]' "$log" | sort -u | head -n 40 || true
  grep -a -E -A4 '(: Failure$|ERROR: (Address|Thread|Leak)Sanitizer|runtime error:|^SUMMARY: |Segmentation fault|Test timeout computed|Exception: )' \
    "$log" | grep -a -v '^\[       OK \]' | head -n 200 || true
}

# Runs a build's tests (extra arguments go to ctest); on a failure, ends with the digest.
run_tests() {
  local build="$1"
  shift
  if (cd "$build" && ctest --output-on-failure -j "$test_jobs" "$@"); then
    return 0
  fi
  digest "$build"
  return 1
}

source scripts/sanitized-build.sh
configure_sanitized_build -DVZ_WERROR=ON
cmake --build build-san -j "$jobs"
step "build (AddressSanitizer, UBSan)"
# The player's journeys run once, below, on a display.
run_tests build-san -E '^test_journeys'
step "tests (AddressSanitizer, UBSan)"
# The report of what the programs never reach is made beside the journeys: they wait on the
# room's pace for a fifth of their time, and the report's links fill it (its own step took 70 s
# on two cores; beside the journeys they took no longer). Its output follows theirs.
unreached_log=$(mktemp)
trap 'rm -f "$times_file" "$unreached_log"' EXIT
bash scripts/unreached.sh --build build-san > "$unreached_log" 2>&1 &
unreached_pid=$!
# The player's journeys on a display with a window manager, as a player's desktop shows the
# windows.
if ! bash scripts/journeys-xvfb.sh build-san; then
  kill "$unreached_pid" 2> /dev/null || true
  digest build-san
  exit 1
fi
step "journeys on a display"
unreached_status=0
wait "$unreached_pid" || unreached_status=$?
cat "$unreached_log"
((unreached_status == 0)) || exit "$unreached_status"
step "unreached report (the rest of it)"

bash scripts/fuzz.sh --built
step "fuzzing"

configure_tsan_build -DVZ_WERROR=ON
cmake --build build-tsan -j "$jobs"
step "build (ThreadSanitizer)"
run_tests build-tsan
step "tests (ThreadSanitizer)"
