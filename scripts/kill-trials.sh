#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The kill -9 test with more trials than CI runs (1,000 unless given), then the sweep
# of every file-changing call:
#   scripts/kill-trials.sh [build folder] [trials]
# HK_KILL_SEED=<n> repeats a run whose seed a failure printed; HK_KILL_TRACE=1 makes
# the kill child name each file-changing call it counts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
trials=${2:-1000}
cmake --build "$build" --target safety_tests kill_child
QT_QPA_PLATFORM=offscreen HK_KILL_TRIALS="$trials" \
  "$build/tests/safety/safety_tests" --gtest_filter='KillDuringRegistration.*:KillAuditNegativeControl.*:*KillAuditSees*:*KillSweep*'
