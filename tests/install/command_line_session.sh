#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under an X server of its own (command_line_checks.sh starts it): the window on
# the user's diary; --restore refused while it runs; a second start handing over
# to it; the history page's CSV export through its button and save dialog; then
# Alt+E. The timeouts only keep a hung
# program from holding CI: each step waits for the program's own progress.
#   command_line_session.sh PROGRAM PAGE_EXPORT DAY SCRATCH_FOLDER
set -euo pipefail
program="$1" page_export="$2" day="$3" scratch="$4"

fail() {
  echo "command-line session: $*" >&2
  exit 1
}

timeout 120 "$program" &
first=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --limit 1 --name "^ホコミチ 1.0$")

status=0
"$program" --restore "$day" >"$scratch/restore.out" 2>"$scratch/restore.err" || status=$?
[ "$status" = 3 ] || fail "--restore while the window runs: status $status: $(cat "$scratch/restore.err")"
grep -q "起動しているホコミチが使用中です" "$scratch/restore.err" || fail "--restore while running said: $(cat "$scratch/restore.err")"

# A start on another diary runs beside the window, and its window lies on top;
# then a second start on the first diary brings that one up and ends at once,
# without a box. There is no window manager: the window's own raise is what shows.
timeout 120 "$program" --diary "$scratch/second-diary" &
beside=$!
other=""
until [ -n "$other" ]; do
  kill -0 "$beside" 2>/dev/null || fail "a start on another diary ended"
  other=$(xdotool search --onlyvisible --name "^ホコミチ 1.0$" 2>/dev/null | grep -vx "$window" | head -n 1 || true)
done
# Of the two windows, the one nearer the top of the stacking order (xwininfo lists the top first).
topmost() {
  xwininfo -root -children | grep -oiE "0x($(printf '%x' "$window")|$(printf '%x' "$other"))\b" | head -n 1
}
[ "$(topmost)" = "$(printf '0x%x' "$other")" ] || fail "the window on the other diary did not open on top"
status=0
timeout 30 "$program" >"$scratch/second.out" 2>&1 || status=$?
[ "$status" = 0 ] || fail "a second start ended with status $status: $(cat "$scratch/second.out")"
until [ "$(topmost)" = "$(printf '0x%x' "$window")" ]; do
  kill -0 "$first" 2>/dev/null || fail "the window ended at a second start"
done
xdotool windowfocus --sync "$other"
xdotool key alt+e
wait "$beside" || fail "the window on the other diary did not close by its exit button"
[ -f "$scratch/second-diary/kztorvan.nx1" ] || fail "the start on another diary made no diary there"

# The history page is the second; its CSV button answers Alt+C.
xdotool windowfocus --sync "$window"
xdotool key ctrl+Tab
xdotool key alt+c
dialog=""
until [ -n "$dialog" ]; do
  kill -0 "$first" 2>/dev/null || fail "the window ended before its save dialog showed"
  dialog=$(xdotool search --onlyvisible --name "." 2>/dev/null | grep -vx "$window" | head -n 1 || true)
done
xdotool windowfocus --sync "$dialog"
xdotool type --delay 1 "$page_export"
xdotool key Return
until [ -s "$page_export" ]; do
  kill -0 "$first" 2>/dev/null || fail "the window ended before the export was written"
done
xdotool windowfocus --sync "$window"
xdotool key alt+e
wait "$first" || fail "the window did not close by its exit button"
