#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Starts PROGRAM on displays where nothing answers: each time it must end at
# once with one line on stderr that names the problem, and exit status 1,
# never an abort. Built in the source tree it advises `xvfb-run ./run`; as an
# installed command, `xvfb-run spantree`.
# Usage: dead_display.sh PROGRAM
set -euo pipefail
program=$1

# shellcheck source=tools/xsession.sh
source "$(dirname "$0")/../../tools/xsession.sh"
start_session
# Should the check let one through, no core file is left behind.
ulimit -c 0

# An X display number with neither a socket nor a lock file: no server there.
for ((number = 97; number < 200; number++)); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done

# run PROGRAM VAR=value...: runs it with only those display variables set.
run() {
    local binary=$1
    shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$WORK/runtime" "$@" timeout 20 "$binary" >"$WORK/stdout" 2>"$WORK/stderr" || status=$?
}

# what is set | what the line must say
cases="DISPLAY=:$number|no X server answers on DISPLAY=:$number
WAYLAND_DISPLAY=gone|no Wayland compositor answers on $WORK/runtime/gone, and DISPLAY is not set
DISPLAY=:$number WAYLAND_DISPLAY=gone|no X server answers on DISPLAY=:$number
QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=gone|QT_QPA_PLATFORM asks for xcb, and DISPLAY is not set"

# expect_refusal ADVICE BINARY SAID VAR=value...: one line on stderr that says SAID and ends
# with the advice to start it as `xvfb-run ADVICE`.
expect_refusal() {
    local advice=$1 binary=$2 said=$3
    shift 3
    run "$binary" "$@"
    [ "$status" -eq 1 ] || fail "with $* the program ended with status $status: $(cat "$WORK/stderr")"
    [ ! -s "$WORK/stdout" ] || fail "with $* the program wrote to stdout: $(cat "$WORK/stdout")"
    [ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "with $* stderr is not one line: $(cat "$WORK/stderr")"
    grep -qF "$said" "$WORK/stderr" || fail "with $* the program did not say '$said': $(cat "$WORK/stderr")"
    [[ "$(cat "$WORK/stderr")" == *"; "*"xvfb-run $advice" ]] ||
        fail "with $* the advice is not 'xvfb-run $advice': $(cat "$WORK/stderr")"
    echo "PASS: $*: $(cat "$WORK/stderr")"
}

while IFS='|' read -r variables said; do
    read -ra assignments <<<"$variables"
    expect_refusal ./run "$program" "$said" "${assignments[@]}"
done <<<"$cases"

# The same binary outside a build folder stands for the installed command.
mkdir "$WORK/bin"
cp "$program" "$WORK/bin/spantree"
expect_refusal spantree "$WORK/bin/spantree" "no X server answers on DISPLAY=:$number" "DISPLAY=:$number"
