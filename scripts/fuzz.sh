#!/usr/bin/env bash
# Builds the fuzz targets in fuzz/ with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, straight against the sources they test, and runs each
# for a fixed time on its committed corpus (fuzz/corpus/<target>). New inputs go
# to the build folder; a crash, a sanitizer report or a broken promise fails.
#   scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
out=${FUZZ_BUILD_DIR:-build-fuzz}
mkdir -p "$out"

read -r -a qt_flags <<<"$(pkg-config --cflags Qt6Core)"
read -r -a qt_libs <<<"$(pkg-config --libs Qt6Core)"
# Qt needs position-independent code; the results need x87 rounding untouched.
flags=(-std=c++20 -g -O1 -fPIC -fno-fast-math -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -fno-omit-frame-pointer -I. "${qt_flags[@]}")
values=(values/*.cpp)

declare -A sources=(
  [conversions]="${values[*]}"
  [text_forms]="${values[*]}"
  [comma_text]="views/comma_text.cpp"
)

total=0
for target in conversions text_forms comma_text; do
  read -r -a extra <<<"${sources[$target]}"
  clang++ "${flags[@]}" "fuzz/$target.cpp" "${extra[@]}" -o "$out/$target" "${qt_libs[@]}"
  mkdir -p "$out/corpus/$target"
  log="$out/$target.log"
  if ! ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      "$out/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/$target-" \
      "$out/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $target failed; the input is in $out/$target-*" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "fuzz: $target: ${runs:-0} executions in ${seconds}s, no failure"
  total=$((total + ${runs:-0}))
done
echo "fuzz: $total executions in all"
