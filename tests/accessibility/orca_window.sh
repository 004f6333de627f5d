#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# What Orca says as a scenario is played on the window: PROGRAM on a virtual
# screen under a window manager, with Debian's Orca running on the session's
# accessibility bus, and orca_window.py playing SCENARIO with the mouse and
# the keyboard while it reads Orca's speech from its debug log.
# Usage: orca_window.sh PROGRAM SCENARIO.scn
set -euo pipefail
program=$1
scenario=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/xsession.sh
source "$here/../../tools/xsession.sh"

start_screen_reader_session
start_window_manager
start_orca

env -u QT_QPA_PLATFORM -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb "$program" >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
wait_for_window Form1 >/dev/null
/usr/bin/python3 "$here/orca_window.py" "$scenario" "$WORK/orca.log" ||
    fail "Orca did not say what the window shows; the program's output: $(cat "$WORK/program.log")"
