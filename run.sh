#!/usr/bin/env bash
# Installs what building and running need (Debian packages), builds the program,
# installs it into ~/.local (no root needed for that step; HOKOMICHI_PREFIX names
# another prefix) and starts the installed program. The diary lives in
# $XDG_DATA_HOME/hokomichi, by default ~/.local/share/hokomichi.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
prefix="${HOKOMICHI_PREFIX:-$HOME/.local}"

# The program's own rule: XDG_DATA_HOME counts only when it is an absolute path.
data_home="${XDG_DATA_HOME:-}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
diary="$data_home/hokomichi"
# Earlier run.sh started the program in build/, with the diary beside it: that
# diary moves into the diary folder once, when the folder has none. SQLite makes
# the copy (a cut-off write of the old store is rolled back first); it goes in
# under a temporary name, so a failure leaves no half store behind.
if [ -f build/kztorvan.nx1 ] && [ ! -e "$diary/kztorvan.nx1" ]; then
  mkdir -p -m 0700 "$diary"
  partial="$diary/kztorvan.nx1.from-build"
  rm -f "$partial"
  sqlite3 build/kztorvan.nx1 "VACUUM INTO '$partial'"
  chmod 0600 "$partial"
  sync "$partial"
  mv -n "$partial" "$diary/kztorvan.nx1"
  sync "$diary"
  echo "run.sh: the diary in build/kztorvan.nx1 is now $diary/kztorvan.nx1 (build/ keeps the old copy)"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOKOMICHI_TESTS=OFF -DHOKOMICHI_BENCH=OFF >/dev/null
cmake --build build --target hokomichi
cmake --install build --prefix "$prefix" >/dev/null
exec "$prefix/bin/hokomichi" "$@"
