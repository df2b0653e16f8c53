#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# A second pass builds the Qt-free libraries with AddressSanitizer and UBSan
# and runs their tests again.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DVZ_SANITIZE=ON -DVZ_QT_FREE_ONLY=ON -DVZ_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")

if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi

(cd build && ctest --output-on-failure -j "$jobs")
