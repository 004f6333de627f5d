#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Starts PROGRAM with Qt's own arguments where the variables alone would make
# the display check refuse it: Qt would start, so the window must too.
#   -platform offscreen with no DISPLAY: Qt loads its offscreen plugin;
#   -display naming a live screen while DISPLAY names a dead one: the window
#   appears on the live screen.
# Usage: display_arguments.sh PROGRAM
set -euo pipefail
program=$1

# shellcheck source=tools/xsession.sh
source "$(dirname "$0")/../../tools/xsession.sh"
require_tools Xvfb xdotool
start_session
start_screen 640x480x24
ulimit -c 0

# An X display number with neither a socket nor a lock file: no server there.
for ((number = 97; number < 200; number++)); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done

# start VAR=value... -- ARGUMENT...: starts the program in the background with
# only those display variables set.
start() {
    local variables=()
    while [ "$1" != -- ]; do
        variables+=("$1")
        shift
    done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$WORK/runtime" "${variables[@]}" "$program" "$@" >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
}

# stop: ends the program; it must still have been running.
stop() {
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended: $(cat "$WORK/program.log")"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=""
}

offscreen_loaded() {
    grep -q 'libqoffscreen\.so' "/proc/$PROGRAM_PID/maps" 2>/dev/null
}

start -- -platform offscreen
poll 200 offscreen_loaded ||
    fail "with -platform offscreen and no DISPLAY Qt's offscreen plugin was never loaded: $(cat "$WORK/program.log")"
stop
echo "PASS: -platform offscreen with no DISPLAY starts"

start DISPLAY=:$number -- -display "$DISPLAY"
wait_for_window Form1 >/dev/null
stop
echo "PASS: -display $DISPLAY starts on that screen while DISPLAY=:$number answers nothing"
