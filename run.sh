#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need (Debian packages), builds the program,
# installs it into ~/.local (no root needed for that step; HOKOMICHI_PREFIX names
# another prefix) and starts the installed program with the options given. The
# diary lives in $XDG_DATA_HOME/hokomichi, by default ~/.local/share/hokomichi,
# which installing never touches.
#   ./run.sh [OPTION...]    e.g. ./run.sh --help
#   ./run.sh --uninstall    removes what the install put under the prefix; the
#                           diary stays
# HOKOMICHI_BUILD names the build folder (build/ by default); a folder already
# configured keeps its settings.
set -euo pipefail
cd "$(dirname "$0")"
prefix="${HOKOMICHI_PREFIX:-$HOME/.local}"
build="${HOKOMICHI_BUILD:-build}"
# Every file the install put under the prefix, this list included.
installed="$prefix/share/hokomichi-program/installed-files"

# The program's own rule: XDG_DATA_HOME counts only when it is an absolute path.
data_home="${XDG_DATA_HOME:-}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
diary="$data_home/hokomichi"

if [ "${1:-}" = "--uninstall" ]; then
  [ -f "$installed" ] || { echo "run.sh: nothing installed by run.sh under $prefix" >&2; exit 1; }
  while IFS= read -r file; do
    case "$file" in
    "$diary"/*) ;; # never the diary's
    "$prefix"/*) rm -f -- "$file" ;;
    esac
  done <"$installed"
  rm -f -- "$installed"
  for folder in "$prefix/share/hokomichi-program" "$prefix/share/doc/hokomichi"; do
    [ ! -d "$folder" ] || find "$folder" -depth -type d -empty -delete
  done
  echo "run.sh: removed the program from $prefix; the diary in $diary stays"
  exit 0
fi

bash scripts/install-deps.sh
# Earlier run.sh started the program in build/, with the diary beside it: that
# diary moves into the diary folder once, when the folder has none. SQLite makes
# the copy (a cut-off write of the old store is rolled back first); it goes in
# under a temporary name, so a failure leaves no half store behind.
if [ -f "$build/kztorvan.nx1" ] && [ ! -e "$diary/kztorvan.nx1" ]; then
  mkdir -p -m 0700 "$diary"
  partial="$diary/kztorvan.nx1.from-build"
  rm -f "$partial"
  sqlite3 "$build/kztorvan.nx1" "VACUUM INTO '$partial'"
  chmod 0600 "$partial"
  sync "$partial"
  mv -n "$partial" "$diary/kztorvan.nx1"
  sync "$diary"
  echo "run.sh: the diary in $build/kztorvan.nx1 is now $diary/kztorvan.nx1 ($build/ keeps the old copy)"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOKOMICHI_TESTS=OFF -DHOKOMICHI_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target hokomichi hk_compressed_docs
cmake --install "$build" --prefix "$prefix" >/dev/null
mkdir -p "$(dirname "$installed")"
{ cat "$build/install_manifest.txt" && echo && echo "$installed"; } | grep -v '^$' >"$installed"
exec "$prefix/bin/hokomichi" "$@"
