#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets of fuzz/ (CMake targets fuzz_<name>) in a clang build of
# their own under AddressSanitizer and UndefinedBehaviorSanitizer, with the libraries
# they test instrumented for libFuzzer, and runs each for a fixed time on its
# committed corpus (fuzz/corpus/<name>). New inputs go to the build folder; a crash,
# a sanitizer report or a broken promise fails.
#   scripts/fuzz.sh [seconds per target, default 15]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
out=${FUZZ_BUILD_DIR:-build-fuzz}
targets=(conversions text_forms comma_text value_scale)

cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHOKOMICHI_FUZZ=ON -DHOKOMICHI_SANITIZE=ON -DHOKOMICHI_BENCH=OFF >/dev/null
cmake --build "$out" --target "${targets[@]/#/fuzz_}"

# The targets run side by side, one a core: each still has a core for its whole time.
jobs=${FUZZ_JOBS:-$(nproc)}
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target"
  rm -f "$out/$target.status"
  (
    if ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        "$out/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/$target-" \
        "$out/corpus/$target" "fuzz/corpus/$target" >"$out/$target.log" 2>&1; then
      echo 0 >"$out/$target.status"
    else
      echo $? >"$out/$target.status"
    fi
  ) &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
done
wait

total=0
failed=false
for target in "${targets[@]}"; do
  log="$out/$target.log"
  if [ "$(cat "$out/$target.status" 2>/dev/null)" != 0 ]; then
    tail -n 40 "$log"
    echo "fuzz: $target failed; the input is in $out/$target-*" >&2
    failed=true
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "fuzz: $target: ${runs:-0} executions in ${seconds}s, no failure"
  total=$((total + ${runs:-0}))
done
if $failed; then
  exit 1
fi
echo "fuzz: $total executions in all"
