#!/usr/bin/env bash
# Installs what is missing, checks the layering and the formatting, builds everything with
# warnings as errors and runs every test.
# A second build (clang, AddressSanitizer + UBSan, fuzzing instrumentation) of the
# Qt-free libraries runs their tests again and then the fuzz targets for a short while; a
# third (clang, ThreadSanitizer) runs their tests once more.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=${VZ_JOBS:-$(nproc)}  # parallel jobs; VZ_JOBS limits them on a shared machine

python3 scripts/check-layers.py --self-test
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

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZ_WERROR=ON
cmake --build build -j "$jobs"

source scripts/sanitized-build.sh
configure_sanitized_build -DVZ_WERROR=ON
cmake --build build-san -j "$jobs"
(cd build-san && ctest --output-on-failure -j "$jobs")
bash scripts/fuzz.sh

configure_tsan_build -DVZ_WERROR=ON
cmake --build build-tsan -j "$jobs"
(cd build-tsan && TSAN_OPTIONS="second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  ctest --output-on-failure -j "$jobs")

(cd build && ctest --output-on-failure -j "$jobs")
