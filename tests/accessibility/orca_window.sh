#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# What Orca says as a scenario is played on the window: PROGRAM on a virtual
# screen under a window manager, with Debian's Orca running on the session's
# accessibility bus, and orca_window.py playing SCENARIO with the mouse and
# the keyboard while it reads Orca's speech from its debug log, which stays
# in LOG for whoever reads a failure.
# Usage: orca_window.sh PROGRAM SCENARIO.scn LOG
set -euo pipefail
program=$1
scenario=$2
log=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/xsession.sh
source "$here/../../tools/xsession.sh"

start_screen_reader_session
start_window_manager
echo "Orca's whole debug log: $log"
start_orca "$log"

env -u QT_QPA_PLATFORM -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb "$program" >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
wait_for_window Form1 >/dev/null
/usr/bin/python3 "$here/orca_window.py" "$scenario" "$ORCA_LOG" ||
    fail "Orca did not say what the window shows; the program's output: $(cat "$WORK/program.log")"
