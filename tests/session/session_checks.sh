#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The user's session, end to end: the real program under its own Xvfb, driven by real
# X key events (xdotool), in the locale given; afterwards the store is read with sqlite3.
#
#   session_checks.sh LOCALE PROGRAM SUPPLIED_STORE
#
# Each check runs the program in a folder of its own, over a fresh copy of the supplied
# store: the program uses the store beside it, and XDG_DATA_HOME points into the same
# folder, so nothing outside it is ever touched. Waiting is by the program's own
# progress (its window, its exit), never by a fixed sleep.
set -euo pipefail

locale_name=$1
program=$2
supplied_store=$3
# The harness's own tools in UTF-8; the program gets LANG=$locale_name alone.
export LC_ALL=C.UTF-8

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdotool xprop xwininfo openbox sqlite3 timeout dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
done
if [ "$locale_name" != C ] && ! locale -a | grep -qix "$(echo "$locale_name" | sed 's/UTF-8/utf8/I')"; then
    fail "the locale $locale_name is not generated: run scripts/install-deps.sh"
fi

/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing: run scripts/install-deps.sh"

work=$(mktemp -d)
xvfb_pid=
program_pid=
bus_pid=
screen_pids=()
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
    for pid in "${screen_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number: checks may run side by side.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb gave no display"
export DISPLAY=":$(head -1 "$work/display")"

# Windows by their class: under LANG=C the old-style title (WM_NAME) is not UTF-8.
windows() { xdotool search --onlyvisible --classname '^hokomichi$'; }

# Variables the next program started gets besides its usual ones.
program_env=()

# Starts the program over a fresh store; sets $folder, $window, $left, $top.
start_program() {
    folder="$work/$1"
    mkdir -p "$folder/xdg" "$folder/runtime"
    chmod 700 "$folder/runtime"
    cp "$program" "$folder/hokomichi"
    cp "$supplied_store" "$folder/kztorvan.nx1"
    (
        cd "$folder"
        exec env -i PATH="$PATH" HOME="$folder" DISPLAY="$DISPLAY" LANG="$locale_name" \
            XDG_DATA_HOME="$folder/xdg" XDG_CONFIG_HOME="$folder/xdg" XDG_CACHE_HOME="$folder/xdg" \
            XDG_RUNTIME_DIR="$folder/runtime" QT_QPA_PLATFORM=xcb "${program_env[@]}" \
            timeout 60 ./hokomichi >"$folder/output.txt" 2>&1
    ) &
    program_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --classname '^hokomichi$' | head -1) ||
        fail "$1: the window did not open: $(cat "$folder/output.txt")"
    xdotool windowfocus --sync "$window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    left=$X
    top=$Y
}

# A click at a point of the window's client area.
click_at() {
    xdotool mousemove $((left + $1)) $((top + $2)) click 1
}

# Centres of the walk entry fields on the data entry page, in window coordinates: the
# page's places plus the tab row above it.
click_steps() { click_at 89 389; }
click_memo() { click_at 310 454; }

# Alt+E ("プログラム終了(&E)") and the program's own end.
exit_program() {
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+e
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "$1: the program ended with status $status: $(cat "$folder/output.txt")"
}

# Waits for a second window of the program (an error or message box) and
# gives it the keyboard.
wait_for_box() {
    local boxes
    for _ in $(seq 1 600); do
        boxes=$(windows | grep -vx "$window" || true)
        if [ -n "$boxes" ]; then
            box=$(echo "$boxes" | head -1)
            xdotool windowfocus --sync "$box"
            return
        fi
        kill -0 "$program_pid" 2>/dev/null || fail "$1: the program ended before its message box"
        sleep 0.05
    done
    fail "$1: no message box appeared"
}

stored() {
    sqlite3 "$folder/kztorvan.nx1" "$1"
}

# The day key of the run's start (the program's "today") moved by a number of days.
day_key() {
    stored "select strftime('%Y%m%d', START_DATE_TIME, '$1 days') from \"kztorvan:gcount\" limit 1"
}

expect_equal() {
    [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"
    echo "ok: $1"
}

# ---------------------------------------------------------------- editing keys, keyboard day

start_program editing
# Delete: 17001, Home, Delete leaves 7001, stored for today.
click_steps
xdotool type --delay 20 17001
xdotool key Home Delete Tab
xdotool type --delay 20 65.5
xdotool key Tab
xdotool type --delay 20 20
xdotool key --clearmodifiers alt+r
# Arrow keys in the calendar (Shift+Tab from 歩数): Left then Up is eight days back; the
# day loads as it is highlighted, so Alt+R stores under it. Ctrl+A selects what was typed.
click_steps
xdotool key shift+Tab Left Up Tab
xdotool type --delay 20 6012
xdotool key ctrl+a
xdotool type --delay 20 6512
xdotool key Tab
xdotool type --delay 20 65.5
xdotool key Tab
xdotool type --delay 20 20
xdotool key --clearmodifiers alt+r
exit_program editing

today=$(day_key 0)
expect_equal "Delete, then Alt+R: today's steps" \
    "$(stored "select rcd_footstep from \"kztorvan:kzrecord\" where rcd_dateInt = $today")" 7001
expect_equal "arrows, Ctrl+A and typing, then Alt+R: the highlighted day's steps" \
    "$(stored "select rcd_footstep from \"kztorvan:kzrecord\" where rcd_dateInt = $(day_key -8)")" 6512
expect_equal "no other day was stored" "$(stored 'select count(*) from "kztorvan:kzrecord"')" 2
expect_equal "the run's end is written" \
    "$(stored 'select count(*) from "kztorvan:gcount" where END_DATE_TIME is not null')" 1

# ---------------------------------------------------------------- paste

start_program paste
# Cut from the memo (no key filter there), paste into 歩数: pasted text is not filtered.
click_memo
xdotool type --delay 20 12ab
xdotool key ctrl+a ctrl+x
click_steps
xdotool key ctrl+v Tab
xdotool type --delay 20 65.5
xdotool key Tab
xdotool type --delay 20 20
xdotool key --clearmodifiers alt+r
wait_for_box paste # "'12ab' は整数ではありません."
xdotool key Return
exit_program paste
expect_equal "letters pasted into 歩数: nothing stored" "$(stored 'select count(*) from "kztorvan:kzrecord"')" 0

# ---------------------------------------------------------------- what a screen reader finds

# A session bus of the check's own, with the accessibility bus started on it before the
# program, as a desktop session has it.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
bus_pid=$!
for _ in $(seq 1 200); do
    [ -s "$work/bus" ] && break
    kill -0 "$bus_pid" 2>/dev/null || fail "the session bus did not start: $(cat "$work/bus.log")"
    sleep 0.05
done
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
    fail "the accessibility bus did not start"
program_env=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
start_program accessible
/usr/bin/python3 "$(dirname "$0")/accessible_names.py" hokomichi || fail "accessible names"
exit_program accessible
program_env=()

# ---------------------------------------------------------------- small and scaled screens

# An X server of the given size with a window manager, whose frame the window must fit in
# with; sets DISPLAY. A window manager that cannot open its new server's display (seen
# once on a loaded machine, with other checks' servers coming and going) gets a fresh
# server, twice at most; the message then says what the server said.
start_screen() {
    local name=$1 size=$2 attempt
    for attempt in 1 2 3; do
        start_screen_once "$name" "$size" && return
        echo "note: $name: the window manager did not start (attempt $attempt): $(cat "$work/$name.wm.log")" >&2
    done
    fail "$name: the window manager did not start: $(cat "$work/$name.wm.log"); the server's log: $(cat "$work/$name.log")"
}

# False when the window manager ends before it stands; its server is then ended too.
start_screen_once() {
    local name=$1 size=$2
    # Each is waited for while it runs, however slow a loaded machine makes it; the
    # test's own timeout ends a hang.
    rm -f "$work/$name.display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/$name.display" 2>"$work/$name.log" &
    local server=$!
    screen_pids+=("$server")
    until [ -s "$work/$name.display" ]; do
        kill -0 "$server" 2>/dev/null || fail "$name: Xvfb did not start: $(cat "$work/$name.log")"
        sleep 0.05
    done
    DISPLAY=":$(head -1 "$work/$name.display")"
    mkdir -p "$work/$name.wm"
    HOME="$work/$name.wm" openbox >"$work/$name.wm.log" 2>&1 &
    local manager=$!
    screen_pids+=("$manager")
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "$manager" 2>/dev/null; then
            kill "$server" 2>/dev/null || true
            return 1
        fi
        sleep 0.05
    done
}

# The window with its frame inside the screen: waits for the frame and the program's
# answer to it.
expect_framed_window_on_screen() {
    local name=$1 width=$2 height=$3 extents
    for _ in $(seq 1 200); do
        # xwininfo: xdotool counts a reparented window's frame offset twice.
        eval "$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *\(-\?[0-9]*\)/X=\1/p;
            s/^ *Absolute upper-left Y: *\(-\?[0-9]*\)/Y=\1/p; s/^ *Width: *\([0-9]*\)/WIDTH=\1/p;
            s/^ *Height: *\([0-9]*\)/HEIGHT=\1/p')"
        extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
        if [ -n "$extents" ]; then
            IFS=, read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
            if [ $((X - frame_left)) -ge 0 ] && [ $((Y - frame_top)) -ge 0 ] &&
                [ $((X + WIDTH + frame_right)) -le "$width" ] && [ $((Y + HEIGHT + frame_bottom)) -le "$height" ]; then
                echo "ok: $name: the framed window stands inside the screen"
                return
            fi
        fi
        sleep 0.05
    done
    fail "$name: the window ($X,$Y ${WIDTH}x$HEIGHT, frame $extents) leaves the ${width}x$height screen"
}

# Once, under the Japanese locale: the layout is the same under both.
if [ "$locale_name" != C ]; then
    session_display=$DISPLAY
    for screen in "1024 600 1" "1920 1080 2"; do
        read -r width height scale <<<"$screen"
        name="screen-${width}x$height-$scale"
        start_screen "$name" "${width}x$height"
        program_env=(QT_SCALE_FACTOR="$scale")
        start_program "$name"
        expect_framed_window_on_screen "$name" "$width" "$height"
        exit_program "$name"
    done
    program_env=()
    DISPLAY=$session_display
fi

echo "all session checks passed under LANG=$locale_name"
