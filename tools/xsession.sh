# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# shellcheck shell=bash
# Sourced by every script that runs programs on a virtual X screen: a work
# folder, the screen, a window manager, a wait for a window, one way to report
# a failure, and one exit trap that stops them all. Every wait is bounded, so
# a broken build fails instead of hanging.

WORK=""         # a private folder, removed at exit; $WORK/runtime is a runtime folder
PROGRAM_PID=""  # the program under test while it runs; the caller sets and clears it
SESSION_PIDS="" # what else stop_session ends: the screen, a window manager, ...
SCREEN_PID=""   # the screen start_screen started last

# The test scripts' Python modules are imported from the source tree: no
# __pycache__ is written beside them, which would change the tree while
# other tests (reuse_lint) read it.
export PYTHONDONTWRITEBYTECODE=1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Polls COMMAND... every 0.1 s until it succeeds, for at most TRIES times.
poll() {
    local tries=$1 try
    shift
    for ((try = 0; try < tries; try++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# require_tools COMMAND...: each command is installed.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing (./test installs it)"
    done
}

# start_session: makes the work folder and sets the trap that cleans up after
# the script, however it ends. The user's configuration, cache and data
# folders move into it for everything the session starts: a window manager,
# a screen reader, the session bus and the services it starts (a setting's
# store among them), browsers and the program itself, so that what they
# write goes with the session and the user's own settings change nothing.
start_session() {
    WORK=$(mktemp -d)
    mkdir -m 700 "$WORK/runtime"
    mkdir "$WORK/config" "$WORK/cache" "$WORK/data"
    export XDG_CONFIG_HOME=$WORK/config XDG_CACHE_HOME=$WORK/cache XDG_DATA_HOME=$WORK/data
    trap stop_session EXIT
}

# session_process PID [SIGNAL]: stop_session ends PID too, with SIGNAL (TERM).
session_process() {
    SESSION_PIDS="$1:${2:-TERM} $SESSION_PIDS"
}

# Ends the program, then everything else in the reverse order of its start,
# and removes the work folder. A process a test stopped (SIGSTOP) is let go
# on, or it could not end.
stop_session() {
    local pid signal
    for pid in $PROGRAM_PID $SESSION_PIDS; do
        signal=${pid#*:}
        [ "$signal" != "$pid" ] || signal=TERM
        pid=${pid%%:*}
        { kill -s "$signal" "$pid" && kill -CONT "$pid" && wait "$pid"; } 2>/dev/null || true
    done
    [ -z "$WORK" ] || rm -rf "$WORK"
}

# start_screen SIZE [XVFB-OPTION...]: a virtual screen of SIZE (1440x800x24),
# exported as DISPLAY; its process is SCREEN_PID.
start_screen() {
    local number_file
    number_file=$(mktemp "$WORK/display.XXXXXX") # one per screen: a script may start two
    # -displayfd picks a free display number, so parallel runs cannot collide.
    # -noreset: by default the server resets whenever its last client leaves,
    # and a short-lived client (the program's display check, xdotool, xprop)
    # leaving just as the next one connects would race that reset.
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset "${@:2}" 3>"$number_file" 2>>"$WORK/xvfb.log" &
    # shellcheck disable=SC2034 # for the scripts that source this one
    SCREEN_PID=$!
    session_process $!
    poll 100 test -s "$number_file" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    DISPLAY=":$(cat "$number_file")"
    export DISPLAY
}

# start_accessibility_bus: a session bus of the session's own, from which the
# accessibility bus starts on demand as on a desktop, with the switch a
# screen reader sets when it starts; programs started later read it.
start_accessibility_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >"$WORK/dbus.log" 2>&1 &
    session_process $!
    poll 100 test -s "$WORK/bus" || fail "the session bus did not start: $(cat "$WORK/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
    /usr/bin/python3 - <<'PY' || fail "cannot turn the screen reader switch on"
import dbus
bus = dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus")
bus.Set("org.a11y.Status", "ScreenReaderEnabled", True, dbus_interface="org.freedesktop.DBus.Properties")
PY
}

# start_screen_reader_session: what every screen reader test starts with: a
# session, a 1440x800 screen, a runtime folder and the accessibility bus,
# after checking that Debian's Python has the AT-SPI binding they read with
# and the D-Bus binding that sets the bus's screen reader flag.
start_screen_reader_session() {
    require_tools Xvfb xdotool dbus-daemon /usr/bin/python3
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (./test installs python3-pyatspi)"
    /usr/bin/python3 -c 'import dbus' 2>/dev/null || fail "Python's dbus is missing (./test installs python3-dbus)"
    start_session
    start_screen 1440x800x24
    export XDG_RUNTIME_DIR=$WORK/runtime
    start_accessibility_bus
}

# start_orca [LOG]: Debian's screen reader on the session's screen and buses,
# with its default settings except one: it has no speech server, so it needs
# no sound device and writes what it would say into its debug log, ORCA_LOG
# (LOG, or $WORK/orca.log), one "SPEECH OUTPUT: '...'" line per utterance. A
# LOG outside the work folder outlives the session, however it ends. Waits
# until Orca has said that it is on. Only one Orca may run per user: a second
# one refuses to start.
ORCA_LOG=""
start_orca() {
    require_tools orca
    ORCA_LOG=${1:-$WORK/orca.log}
    rm -f "$ORCA_LOG" # a kept log of an earlier run says Orca is on already
    mkdir -p "$WORK/orca"
    # Settings on top of Orca's defaults: the default profile with no speech server.
    cat >"$WORK/orca/user-settings.conf" <<'JSON'
{"general": {}, "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"], "speechServerFactory": ""}}}
JSON
    # Orca writes its debug log through a buffer; a test reads it as it goes.
    cat >"$WORK/orca/orca-customizations.py" <<'PYTHON'
import orca.debug
orca.debug.debugFile.reconfigure(line_buffering=True)
PYTHON
    # Its messages in English, whatever the locale; the program's sentences stay as they are.
    LC_ALL=C.UTF-8 LANGUAGE='' orca --user-prefs="$WORK/orca" --debug-file="$ORCA_LOG" >"$WORK/orca.out" 2>&1 &
    # Orca takes SIGTERM for a request to shut down cleanly, which can wait forever on a bus going away.
    session_process $! KILL
    poll 300 grep -qs "SPEECH OUTPUT: 'Screen reader on.'" "$ORCA_LOG" ||
        fail "Orca did not start within 30 s: $(cat "$WORK/orca.out")"
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts openbox on the screen with the system's configuration, whatever the
# user's (the session's configuration folder holds none), and waits until it
# manages windows.
start_window_manager() {
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    session_process $!
    poll 100 window_manager_running || fail "openbox did not start: $(cat "$WORK/openbox.log")"
}

window_manager_theme_set() {
    xprop -root _OB_THEME 2>/dev/null | grep -q ' = '
}

# Has openbox read its configuration again ($XDG_CONFIG_HOME/openbox/rc.xml
# where there is one, else the system's), and returns once it has. Each time
# openbox has read it, it names its theme on the root window; the name is
# taken away first, so that its return is the sign.
reconfigure_window_manager() {
    xprop -root -remove _OB_THEME
    openbox --reconfigure
    poll 50 window_manager_theme_set || fail "openbox did not read its configuration again: $(cat "$WORK/openbox.log")"
}

# wait_for_window TITLE: prints the X id of a shown window titled TITLE,
# waiting up to 20 s for one. Each look is a search of its own: xdotool dies
# of an X error when a window vanishes while it looks, which only means "not
# yet".
wait_for_window() {
    local deadline=$((SECONDS + 20)) id
    while ((SECONDS < deadline)); do
        id=$(timeout 5 xdotool search --onlyvisible --name "^$1\$" 2>"$WORK/xdotool.log" | head -n 1) || true
        [ -z "$id" ] || { echo "$id" && return 0; }
        sleep 0.1
    done
    fail "no window titled $1 appeared within 20 s: $(cat "$WORK/xdotool.log")"
}

# geometry_of WINDOW-ID: the left, top, width and height of its client area
# on the screen. (xdotool's getwindowgeometry counts a frame's offset twice.)
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ +Width:/ { w = $NF } /^ +Height:/ { h = $NF } END { print x, y, w, h }'
}
