#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# wayland.sh SPANTREE REPLAY SCENARIO_DIR PLATFORM_PLUGINS CASE...: the program
# on a Wayland compositor. Weston runs nested in a virtual X screen, because its
# X11 backend offers a seat (keyboard and pointer), which the toolkit's Wayland
# plugin needs for key events. The programs under test see no DISPLAY, so they
# cannot fall back to X. PLATFORM_PLUGINS is the toolkit's platform plugin
# folder. A CASE is one of the functions below; where a case cannot run on this
# machine, the script says why and exits with 77 (skipped).
set -euo pipefail

SPANTREE=$1
REPLAY=$2
SCENARIO_DIR=$3
PLATFORM_PLUGINS=$4
shift 4

# shellcheck source=tools/xsession.sh
source "$(dirname "$0")/../../tools/xsession.sh"
require_tools Xvfb weston unshare
compgen -G "$PLATFORM_PLUGINS/libqwayland-*.so" >/dev/null ||
    fail "no Qt Wayland plugin in $PLATFORM_PLUGINS (./test installs qt6-wayland)"

start_session
start_screen 1440x900x24

# start_weston SOCKET SCALE: Weston with a socket of its own in a runtime
# folder of its own, at the given screen density; no idle lock.
export XDG_RUNTIME_DIR=$WORK/runtime
start_weston() {
    weston --backend=x11-backend.so --socket="$1" --scale="$2" --no-config \
        --idle-time=0 --use-pixman --width=1400 --height=800 --log="$WORK/$1.log" &
    session_process $!
    poll 100 test -S "$XDG_RUNTIME_DIR/$1" || fail "weston did not start: $(cat "$WORK/$1.log")"
}
SOCKET=spantree-test
start_weston "$SOCKET" 1

# "${ON_WAYLAND[@]}" [VAR=value...] COMMAND...: runs COMMAND as a client of
# the compositor only, logging its Wayland requests to standard error. The
# log names an object wl_buffer@23 in Debian 12's libwayland (1.21) and
# wl_buffer#23 in Debian 13's (1.23).
ON_WAYLAND=(env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u LC_NUMERIC -u LANG
    WAYLAND_DISPLAY="$SOCKET" WAYLAND_DEBUG=client LC_ALL=C.UTF-8)

painted() {
    # A buffer attached after the first configure was acknowledged.
    awk '/ack_configure/ { acked = 1 } acked && /wl_surface[@#][0-9]+\.attach\(wl_buffer/ { found = 1 }
         END { exit !found }' "$WORK/program.log"
}

# The scenarios give the same output as offscreen, played on a real Wayland window.
scenarios() {
    for scenario in "$SCENARIO_DIR"/*.scn; do
        name=$(basename "$scenario" .scn)
        status=0
        "${ON_WAYLAND[@]}" QT_QPA_PLATFORM=wayland timeout 60 "$REPLAY" "$scenario" >"$WORK/$name.out" 2>"$WORK/$name.log" ||
            status=$?
        [ "$status" -eq 0 ] || fail "$name: replay exited with $status: $(grep -v '^\[' "$WORK/$name.log" | tail -n 20)"
        grep -q 'set_title("Form1")' "$WORK/$name.log" || fail "$name: no Wayland window was made"
        diff -u "${scenario%.scn}.expected" "$WORK/$name.out" || fail "$name: the output differs from offscreen"
        echo "PASS: scenario $name"
    done
}

# At density 2 the window is drawn in buffers of twice its size, and what the
# program shows and reads stays the same.
density_two() {
    start_weston "$SOCKET-2" 2
    scenario=$SCENARIO_DIR/display_two_rounds.scn
    "${ON_WAYLAND[@]}" WAYLAND_DISPLAY="$SOCKET-2" QT_QPA_PLATFORM=wayland timeout 60 "$REPLAY" "$scenario" \
        >"$WORK/scale2.out" 2>"$WORK/scale2.log" || fail "at density 2 replay failed: $(grep -v '^\[' "$WORK/scale2.log")"
    grep -q 'set_buffer_scale(2)' "$WORK/scale2.log" || fail "at density 2 the window was not drawn at density 2"
    grep -q 'create_buffer(new id wl_buffer[@#][0-9]*, [0-9]*, 2228, 1126,' "$WORK/scale2.log" ||
        fail "at density 2 no buffer of 2228 x 1126 was made"
    diff -u "${scenario%.scn}.expected" "$WORK/scale2.out" || fail "at density 2 the output differs from offscreen"
    echo "PASS: scenario display_two_rounds at density 2"
}

# The program itself, given nothing but the Wayland display, picks Wayland,
# gets its window configured and painted, and keeps running.
program_shown() {
    "${ON_WAYLAND[@]}" "$SPANTREE" 2>"$WORK/program.log" &
    PROGRAM_PID=$!
    poll 200 painted || fail "the window was never configured and painted: $(grep -v '^\[' "$WORK/program.log")"
    sleep 1
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$WORK/program.log")"
    # The toolkit draws the frame itself: the window geometry the compositor is
    # told, title bar and borders included, is the stored outer size.
    outer=$(grep -o 'set_window_geometry([^)]*)' "$WORK/program.log" | tail -n 1)
    [ "$outer" = "set_window_geometry(0, 0, 1114, 563)" ] || fail "the window's outer geometry is $outer"
    echo "PASS: the program came up on Wayland, $outer"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=""
}

# without_wayland_plugin COMMAND...: runs COMMAND where the toolkit's own
# platform plugin folder holds every plugin but the Wayland ones. The toolkit
# always looks there, whatever the environment says, so only a private mount
# hides it: made with the caller's own right to mount, or else as root of a
# user namespace of its own, which needs no privileges where the system allows
# such namespaces.
PRIVATE_MOUNT=(--mount)
without_wayland_plugin() {
    # shellcheck disable=SC2016  # the inner shell expands them
    unshare "${PRIVATE_MOUNT[@]}" --propagation private \
        bash -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' _ "$WORK/platforms" "$PLATFORM_PLUGINS" "$@"
}

# Without the Wayland plugin, the program says in one plain line what is
# missing; with the plugin on QT_PLUGIN_PATH alone, its check finds it there.
missing_plugin() {
    mkdir "$WORK/platforms" "$WORK/own-plugins" "$WORK/own-plugins/platforms"
    cp "$PLATFORM_PLUGINS"/*.so "$WORK/platforms/"
    mv "$WORK/platforms"/libqwayland-*.so "$WORK/own-plugins/platforms/"
    if ! without_wayland_plugin true 2>"$WORK/unshare.log"; then
        PRIVATE_MOUNT=(--user --map-root-user --mount)
        if ! without_wayland_plugin true 2>>"$WORK/unshare.log"; then
            echo "SKIP: the toolkit's plugin folder cannot be hidden here: this machine allows neither" \
                "a private mount nor a user namespace to make one in ($(tr '\n' ' ' <"$WORK/unshare.log"))"
            exit 77
        fi
    fi

    local status=0
    without_wayland_plugin timeout 20 "${ON_WAYLAND[@]}" WAYLAND_DEBUG= "$SPANTREE" >"$WORK/stdout" 2>"$WORK/stderr" ||
        status=$?
    [ "$status" -eq 1 ] || fail "without the Wayland plugin the program ended with $status: $(cat "$WORK/stderr")"
    if [ -s "$WORK/stdout" ] || [ "$(wc -l <"$WORK/stderr")" -ne 1 ] || ! grep -q 'install qt6-wayland' "$WORK/stderr"; then
        fail "without the Wayland plugin the program said: $(cat "$WORK/stdout" "$WORK/stderr")"
    fi
    echo "PASS: without the Wayland plugin: $(cat "$WORK/stderr")"

    without_wayland_plugin "${ON_WAYLAND[@]}" QT_PLUGIN_PATH="$WORK/own-plugins" "$SPANTREE" 2>"$WORK/program.log" &
    PROGRAM_PID=$!
    poll 200 painted || fail "with the plugin on QT_PLUGIN_PATH the window never came: $(grep -v '^\[' "$WORK/program.log")"
    echo "PASS: the plugin found on QT_PLUGIN_PATH"
}

for test_case in "$@"; do
    "$test_case"
done
