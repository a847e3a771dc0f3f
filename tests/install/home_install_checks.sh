#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run.sh as a user runs it, into a home of its own: installed twice over a diary
# whose report definition the user edited (the prefix ~/.local, where the share
# folder and the diary folder lie side by side), then uninstalled. The diary
# folder must stay byte for byte as it was, and the uninstall must leave nothing
# of the program under the prefix.
#   tests/install/home_install_checks.sh BUILD_FOLDER SCRATCH_FOLDER
set -euo pipefail
build="${1:?usage: $0 BUILD_FOLDER SCRATCH_FOLDER}"
scratch="${2:?usage: $0 BUILD_FOLDER SCRATCH_FOLDER}"
cd "$(dirname "$0")/../.."

fail() {
  echo "home-install: $*" >&2
  exit 1
}

home="$scratch/run-home"
diary="$home/.local/share/hokomichi"
mkdir -p "$diary/backup"
cp "$build/data/kztorvan.nx1" "$diary/kztorvan.nx1"
printf 'the user'"'"'s own report definition\n' >"$diary/WalkRecord.rav"
cp "$diary/kztorvan.nx1" "$diary/backup/kztorvan-20090803.nx1"
snapshot() {
  (cd "$1" && find . -printf '%p %s %m %T@\n' | sort && find . -type f -exec sha1sum {} + | sort)
}
before="$(snapshot "$diary")"

in_home() {
  env -u XDG_DATA_HOME -u HOKOMICHI_PREFIX -u DISPLAY HOME="$home" HOKOMICHI_BUILD="$build" "$@"
}
for run in 1 2; do
  version="$(in_home ./run.sh --version)" || fail "run.sh --version failed on run $run"
  [ "$(tail -n 1 <<<"$version")" = "ホコミチ 1.0" ] || fail "run.sh --version printed: $version"
  [ "$(snapshot "$diary")" = "$before" ] || fail "installing (run $run) changed the diary folder"
done
[ -x "$home/.local/bin/hokomichi" ] || fail "run.sh installed no program"
[ -f "$home/.local/share/hokomichi-program/WalkRecord.rav" ] || fail "run.sh installed no report definition"

in_home ./run.sh --uninstall >/dev/null || fail "run.sh --uninstall failed"
left="$(cd "$home/.local" && find . -type f ! -path './share/hokomichi/*' | sort)"
[ -z "$left" ] || fail "the uninstall left: $left"
[ "$(snapshot "$diary")" = "$before" ] || fail "the uninstall changed the diary folder"
echo "home-install: run.sh installs twice and uninstalls without touching the diary"
