#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# The window as a screen reader hears it: PROGRAM on a virtual screen with a
# session bus of its own, the switch a screen reader sets to ask programs
# for their accessibility tree, and read_window.py reading that tree through
# AT-SPI, the interface screen readers use.
# Usage: screen_reader.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/xsession.sh
source "$here/../../tools/xsession.sh"

python=/usr/bin/python3 # Debian's, which has pyatspi
require_tools Xvfb xdotool dbus-daemon "$python"
"$python" -c 'import pyatspi, dbus' 2>/dev/null || fail "pyatspi is missing (./test installs python3-pyatspi)"

start_session
start_screen 1440x800x24
export XDG_RUNTIME_DIR=$WORK/runtime

# A session bus; the accessibility bus is started from it on demand, as on a desktop.
dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >"$WORK/dbus.log" 2>&1 &
session_process $!
poll 100 test -s "$WORK/bus" || fail "the session bus did not start: $(cat "$WORK/dbus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
export DBUS_SESSION_BUS_ADDRESS

# What a screen reader sets when it starts; the toolkit reads it at start-up.
"$python" - <<'PY' || fail "cannot turn the screen reader switch on"
import dbus
bus = dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus")
bus.Set("org.a11y.Status", "ScreenReaderEnabled", True, dbus_interface="org.freedesktop.DBus.Properties")
PY

env -u QT_QPA_PLATFORM -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb "$program" >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
(wait_for_window Form1 >/dev/null) || fail "the program's output: $(cat "$WORK/program.log")"
"$python" "$here/read_window.py" || fail "the window as a screen reader hears it is wrong: $(cat "$WORK/program.log")"
