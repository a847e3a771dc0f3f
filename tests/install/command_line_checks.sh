#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program's command line, as a user types it: each option's output
# and status, --help and --version on an account without a diary making nothing,
# --check on a whole and a damaged store, --backups, --export-csv giving the
# bytes of the history page's own export, --restore refused while the window
# runs on the diary and done once it is closed.
#   tests/install/command_line_checks.sh PROGRAM SCRATCH_FOLDER
# SCRATCH_FOLDER holds home/, data/ and runtime/ of a user whose diary
# (data/hokomichi) the window has made.
set -euo pipefail
program="${1:?usage: $0 PROGRAM SCRATCH_FOLDER}"
scratch="${2:?usage: $0 PROGRAM SCRATCH_FOLDER}"

fail() {
  echo "command-line: $*" >&2
  exit 1
}

# Runs the program; sets out, err and status.
run() {
  status=0
  out="$("$@" 2>"$scratch/stderr")" || status=$?
  err="$(cat "$scratch/stderr")"
}
expect() { # STATUS WHAT
  [ "$status" = "$1" ] || fail "$2: status $status, not $1 (out: $out; err: $err)"
}

# No display, no home of its own, no runtime folder: nothing may be made.
bare="$scratch/bare-home"
mkdir -p "$bare"
bare_run() { run env -i HOME="$bare" PATH=/usr/bin:/bin LANG=ja_JP.UTF-8 "$program" "$@"; }
for option in --help -h; do
  bare_run "$option"
  expect 0 "$option"
  [[ "$out" == "使い方: hokomichi [オプション]"* && "$out" == *"--export-csv FILE"* ]] || fail "$option printed: $out"
done
bare_run --version
expect 0 --version
[ "$out" = "ホコミチ 1.0" ] || fail "--version printed: $out"
bare_run --bogus
expect 2 --bogus
[[ "$err" == *"知らないオプションです: --bogus"* ]] || fail "--bogus said: $err"
bare_run --restore
expect 2 "--restore without a date"
[[ "$err" == *"--restore には値が要ります"* ]] || fail "--restore without a date said: $err"
bare_run --check
expect 1 "--check without a diary"
[[ "$err" == *"が見つかりません"* ]] || fail "--check without a diary said: $err"
[ -z "$(find "$bare" -mindepth 1)" ] || fail "the options made files in a new home: $(find "$bare" -mindepth 1)"

# The user whose diary the window made.
data="$scratch/data"
diary="$data/hokomichi/kztorvan.nx1"
user_env=(HOME="$scratch/home" XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$scratch/runtime" LANG=ja_JP.UTF-8)
user_run() { run env -u DISPLAY -u WAYLAND_DISPLAY "${user_env[@]}" "$program" "$@"; }

user_run --check
expect 0 --check
[ "$out" = "データファイル \"$diary\" は正常です。" ] || fail "--check printed: $out"
user_run --backups
expect 0 --backups
[[ "$out" == *$'\n'????/??/??*"日分  正常"* ]] || fail "--backups printed: $out"
backup="$(find "$data/hokomichi/backup" -name 'kztorvan-????????.nx1' | sort | tail -n 1)"
day="$(basename "$backup" .nx1)"
day="${day#kztorvan-}"

damaged="$scratch/damaged"
mkdir -p "$damaged"
cp "$diary" "$damaged/kztorvan.nx1"
truncate -s -4096 "$damaged/kztorvan.nx1"
user_run --diary "$damaged" --check
expect 1 "--check on a damaged store"
[[ "$err" == *"\"$damaged/kztorvan.nx1\" は壊れています"* || "$err" == *"\"$damaged/kztorvan.nx1\" を読めません"* ]] ||
  fail "--check on a damaged store said: $err"

# Some days to export, then the window's own export and the command line's.
sqlite3 "$diary" "insert into \"kztorvan:kzrecord\" (cha_count, rcd_date, rcd_dateInt, rcd_youbi, rcd_ym,
  rcd_footstep, tgt_footstep, footstep_rate, rcd_pace, rcd_km, rcd_heigh, rcd_weight, bmi, bfp, rcd_age, diary,
  rcd_date_time) values (1, '2009-08-01', 20090801, '土', '08-2009', 8000, 8000, 100, 70, 5.6, 170, 65, 22.4913,
  20.1, 39, '朝と夕方に, \"散歩\"', '2009-08-01 21:15:42.000'), (1, '2009-08-02', 20090802, '日', '08-2009', 4000,
  8000, 50, 70, 2.8, 170, null, null, null, 39, null, '2009-08-02 00:00:00.000')"
page_export="$scratch/page-export.txt"
line_export="$scratch/line-export.txt"
session="$(cd "$(dirname "$0")" && pwd)/command_line_session.sh"
env "${user_env[@]}" xvfb-run -a -s '-screen 0 1280x800x24' env -u QT_QPA_PLATFORM \
  bash "$session" "$program" "$page_export" "$day" "$scratch" || fail "the session with the window failed"

user_run --export-csv "$line_export"
expect 0 --export-csv
cmp -s "$page_export" "$line_export" || fail "--export-csv wrote other bytes than the history page's export"
[ "$(head -c 12 "$line_export")" = "挑戦回数" ] || fail "--export-csv wrote no header"
user_run --export-csv /dev/null
expect 1 "--export-csv into a device"

user_run --restore "${day:0:4}-${day:4:2}-${day:6:2}"
expect 0 "--restore after the window closed"
cmp -s "$backup" "$diary" || fail "--restore did not put the backup in place"
user_run --check
expect 0 "--check after --restore"
echo "command-line: every option prints and ends as documented on the installed program"
