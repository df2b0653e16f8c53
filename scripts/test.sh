#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# A second build (clang, AddressSanitizer + UBSan, fuzzing instrumentation) of the
# Qt-free libraries runs their tests again and then the fuzz targets for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

source scripts/sanitized-build.sh
configure_sanitized_build
cmake --build build-san -j "$jobs"
(cd build-san && ctest --output-on-failure -j "$jobs")
bash scripts/fuzz.sh

(cd build && ctest --output-on-failure -j "$jobs")
