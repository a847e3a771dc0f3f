#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds everything and runs every test:
# the suite, the suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the fault and fuzz checks.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHOKOMICHI_SANITIZE=ON -DHOKOMICHI_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# libFuzzer targets, 20 s each on their committed corpus (fuzz/corpus).
bash scripts/fuzz.sh 20
