#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOKOMICHI_BENCH=OFF >/dev/null
cmake --build build --target hokomichi
# The report definition is looked up in the current folder: the program's own.
cd build
exec ./hokomichi "$@"
