#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (Debian packages), builds everything and runs every test:
# the linters, the suite, the Debian package made from that build and started as a
# user would, the suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the fault and fuzz checks.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh --tests
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

bash scripts/lint.sh

# The benchmarks are run by hand and not built here: the lint step already compiles
# their sources, and leaving them out keeps the run short on a small machine.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOKOMICHI_TESTS=ON -DHOKOMICHI_BENCH=OFF >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
bash scripts/check-package.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHOKOMICHI_SANITIZE=ON -DHOKOMICHI_TESTS=ON \
  -DHOKOMICHI_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# libFuzzer targets, 15 s each on their committed corpus (fuzz/corpus).
bash scripts/fuzz.sh 15
