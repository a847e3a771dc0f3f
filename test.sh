#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (Debian packages), builds everything and runs every test:
# the linters, the suite, the Debian package made from that build and started as a
# user would, the suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the fault and fuzz checks. Each step's wall and CPU time is printed after it
# and once more at the end, for reading a CI log.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

times_file=$(mktemp)
trap 'summary; rm -f "$times_file"' EXIT
report=()
started=$SECONDS
# The CPU seconds (user + system) of the finished child processes so far: the
# shell's own `times`, which must not run in a subshell.
cpu_so_far() {
  awk 'NR == 2 {
    for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] }
    printf "%d", s }' "$times_file"
}
step_name=
step_start=0
step_cpu=0
# The step's line; `times >"$times_file"` first, outside the subshell that runs this.
step_line() {
  printf '%-22s %5d s wall %6d s CPU%s' "$step_name" $((SECONDS - step_start)) $(($(cpu_so_far) - step_cpu)) "$1"
}
# step NAME COMMAND...: runs the command and reports its wall and CPU time.
step() {
  step_name=$1
  shift
  echo "test.sh: $step_name"
  step_start=$SECONDS
  times >"$times_file"
  step_cpu=$(cpu_so_far)
  "$@"
  times >"$times_file"
  report+=("$(step_line "")")
  step_name=
  echo "test.sh: ${report[-1]}"
}
summary() {
  # A failed step ends the script inside it.
  times >"$times_file"
  [ -z "$step_name" ] || report+=("$(step_line ", FAILED")")
  [ ${#report[@]} -gt 0 ] || return 0
  echo "test.sh: times on $jobs cores (wall, and CPU of all processes)"
  printf 'test.sh:   %s\n' "${report[@]}"
  times >"$times_file"
  printf 'test.sh:   %-22s %5d s wall %6d s CPU\n' "all" $((SECONDS - started)) "$(cpu_so_far)"
}

step packages bash scripts/install-deps.sh --tests
step lint bash scripts/lint.sh

# The benchmarks are run by hand and not built here: the lint step already compiles
# their sources, and leaving them out keeps the run short on a small machine.
release() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOKOMICHI_TESTS=ON -DHOKOMICHI_BENCH=OFF >/dev/null
  cmake --build build -j "$jobs"
}
step "release build" release
step "release suite" ctest --test-dir build --output-on-failure -j "$jobs"
step "package check" bash scripts/check-package.sh build

sanitized() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHOKOMICHI_SANITIZE=ON -DHOKOMICHI_TESTS=ON \
    -DHOKOMICHI_BENCH=OFF >/dev/null
  cmake --build build-asan -j "$jobs"
}
step "sanitizer build" sanitized
step "sanitizer suite" env ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# libFuzzer targets, 15 s each on their committed corpus (fuzz/corpus).
step fuzzing bash scripts/fuzz.sh 15
