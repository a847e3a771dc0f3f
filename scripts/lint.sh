#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The linters; any finding fails.
#  - every source, script and build file names its licence (scripts/licence-headers.sh);
#  - clang-format (.clang-format) over every C++ file of the tree;
#  - clang-tidy (.clang-tidy, and tests/ and bench/ their own) over every program,
#    test and benchmark source, on a clang configuration of its own without
#    precompiled headers, which clang-tidy cannot read from gcc. The configuration
#    is only made, with the sources moc writes; nothing is compiled.
#   scripts/lint.sh [path regex...]   clang-tidy over the matching sources only
set -euo pipefail
cd "$(dirname "$0")/.."
out=${LINT_BUILD_DIR:-build-lint}
jobs=$(nproc)

failed=false
if ! bash scripts/licence-headers.sh; then
  echo "lint: the files above lack their licence line (scripts/licence-headers.sh --add)" >&2
  failed=true
fi
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
  echo "lint: clang-format: the files above are not formatted (clang-format -i FILE)" >&2
  failed=true
fi

cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DHOKOMICHI_PCH=OFF \
  -DHOKOMICHI_TESTS=ON -DHOKOMICHI_BENCH=ON >/dev/null
find "$out" -name AutogenInfo.json -print0 | xargs -0 -P "$jobs" -I{} cmake -E cmake_autogen {} Debug

# The tree's own sources, not those the build writes.
if [ $# -eq 0 ]; then
  set -- "^$PWD/(app|bench|controls|core|fuzz|profile|store|tests|tools|values|views)/"
fi
# A source that passed is not analysed again until something it is made of
# changes (scripts/clang-tidy-cached.py says what that is).
cache=${HOKOMICHI_LINT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hokomichi/clang-tidy}
if ! python3 scripts/clang-tidy-cached.py "$out" "$jobs" "$out/clang-tidy.log" "$cache" "$@"; then
  grep -E -A4 '(warning|error):' "$out/clang-tidy.log" | head -n 200  || true
  echo "lint: clang-tidy found the above (all of it in $out/clang-tidy.log)" >&2
  failed=true
fi
if $failed; then
  exit 1
fi
echo "lint: clang-format and clang-tidy found nothing"
