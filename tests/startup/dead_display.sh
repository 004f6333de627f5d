#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Starts PROGRAM on displays where nothing answers: each time it must end
# within 3 s with one line on stderr that names the problem, and exit status
# 1, never an abort or a hang, also where a server takes the connection and
# never answers (a stopped Xvfb, a Wayland socket nobody serves), both at
# once, and where no process can be started to try an X connection in.
# Killed while it waits, it leaves no process behind. Built in the source
# tree it advises `xvfb-run ./run`; as an installed command,
# `xvfb-run spantree`.
# Usage: dead_display.sh PROGRAM
set -euo pipefail
program=$1

# shellcheck source=tools/xsession.sh
source "$(dirname "$0")/../../tools/xsession.sh"
require_tools Xvfb python3
start_session
# Should the check let one through, no core file is left behind.
ulimit -c 0

# An X display number with neither a socket nor a lock file: no server there.
for ((number = 97; number < 200; number++)); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done

# A live screen, stopped: it takes connections and never answers.
start_screen 640x480x24
kill -STOP "$SCREEN_PID"
stopped=$DISPLAY
# A Wayland socket that is listened on, and nothing more.
python3 - "$WORK/runtime/silent" <<'PY' &
import socket, sys, time
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(1)
time.sleep(600)
PY
session_process $!
poll 100 test -S "$WORK/runtime/silent" || fail "the silent Wayland socket did not appear"

# run PROGRAM VAR=value...: runs it with only those display variables set and
# the arguments in ARGUMENTS, through the command in LAUNCHER if any; `took`
# is how long it ran, in milliseconds.
ARGUMENTS=()
LAUNCHER=()
run() {
    local binary=$1 start=$EPOCHREALTIME
    shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$WORK/runtime" "$@" timeout 20 "${LAUNCHER[@]}" "$binary" "${ARGUMENTS[@]}" \
        >"$WORK/stdout" 2>"$WORK/stderr" || status=$?
    local end=$EPOCHREALTIME
    took=$(((10#${end//[.,]/} - 10#${start//[.,]/}) / 1000))
}

# what is set | the program's arguments | what the line must say
cases="DISPLAY=:$number||no X server answers on DISPLAY=:$number
WAYLAND_DISPLAY=gone||no Wayland compositor answers on $WORK/runtime/gone, and DISPLAY is not set
DISPLAY=:$number WAYLAND_DISPLAY=gone||no X server answers on DISPLAY=:$number
QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=gone||QT_QPA_PLATFORM asks for xcb, and DISPLAY is not set
QT_QPA_PLATFORM=offscreen|-platform xcb|-platform asks for xcb, and DISPLAY is not set
DISPLAY=$stopped||no X server answers on DISPLAY=$stopped
WAYLAND_DISPLAY=silent||no Wayland compositor answers on $WORK/runtime/silent, and DISPLAY is not set
WAYLAND_DISPLAY=silent DISPLAY=$stopped||no Wayland compositor answers on $WORK/runtime/silent, and no X server answers on DISPLAY=$stopped
WAYLAND_DISPLAY=gone|--display $stopped|no X server answers on -display $stopped"

# expect_refusal ADVICE BINARY SAID VAR=value...: one line on stderr that says SAID and ends
# with the advice to start it as `xvfb-run ADVICE`.
expect_refusal() {
    local advice=$1 binary=$2 said=$3
    shift 3
    run "$binary" "$@"
    set -- "$@" "${ARGUMENTS[@]}"
    [ "$status" -eq 1 ] || fail "with $* the program ended with status $status: $(cat "$WORK/stderr")"
    [ ! -s "$WORK/stdout" ] || fail "with $* the program wrote to stdout: $(cat "$WORK/stdout")"
    [ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "with $* stderr is not one line: $(cat "$WORK/stderr")"
    grep -qF -- "$said" "$WORK/stderr" || fail "with $* the program did not say '$said': $(cat "$WORK/stderr")"
    [[ "$(cat "$WORK/stderr")" == *"; "*"xvfb-run $advice" ]] ||
        fail "with $* the advice is not 'xvfb-run $advice': $(cat "$WORK/stderr")"
    [ "$took" -lt 3000 ] || fail "with $* the line came after $took ms, not within 3 s"
    echo "PASS: $* ($took ms): $(cat "$WORK/stderr")"
}

while IFS='|' read -r variables arguments said; do
    read -ra assignments <<<"$variables"
    read -ra ARGUMENTS <<<"$arguments"
    expect_refusal ./run "$program" "$said" "${assignments[@]}"
done <<<"$cases"
ARGUMENTS=()

# The same binary outside a build folder stands for the installed command.
# Its folder is open to every user, as /usr/bin is: nobody runs it below,
# and may not reach the build folder (a checkout in /root or a 0700 home).
installed=$(mktemp -d)
trap 'rm -rf "$installed"; stop_session' EXIT
chmod 755 "$installed"
cp "$program" "$installed/spantree"
expect_refusal spantree "$installed/spantree" "no X server answers on DISPLAY=:$number" "DISPLAY=:$number"

# Where no process can be started (a limit of one process for the user who
# runs it; root is exempt from limits, so it runs as nobody), the X
# connection is not tried without a time limit: the stopped server is
# refused as any other.
LAUNCHER=(bash -c 'ulimit -u 1 && exec "$@"' no-processes)
if [ "$(id -u)" -eq 0 ]; then
    LAUNCHER=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${LAUNCHER[@]}")
fi
# A leak check at exit needs a thread of its own, which the limit forbids.
expect_refusal spantree "$installed/spantree" "no X server answers on DISPLAY=$stopped" "DISPLAY=$stopped" \
    "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
LAUNCHER=()

# Killed while its X child waits on the stopped server, the program takes
# the child with it.
env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY="$stopped" "$program" 2>/dev/null &
parent=$!
session_process "$parent"
child_of_parent() { child=$(pgrep -P "$parent"); }
poll 100 child_of_parent || fail "the program started no process to try the stopped X server in"
kill -KILL "$parent"
wait "$parent" 2>/dev/null || true
# Gone, or a zombie waiting for whoever adopted it to reap it.
child_gone() {
    local state
    state=$(ps -o stat= -p "$child") || return 0
    [[ $state == Z* ]]
}
poll 50 child_gone || fail "the X probe's process $child outlived the program: $(ps -o pid,stat,cmd -p "$child")"
echo "PASS: killed while it waits, the program leaves no process behind"
