#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# What a screen reader hears of the drawing area as a scenario is played:
# PROGRAM on a virtual screen with a session bus of its own and the screen
# reader switch on, as screen_reader.sh starts it, and narration.py playing
# SCENARIO through real X input while it reads the area through AT-SPI.
# Usage: narration.sh PROGRAM SCENARIO.scn
set -euo pipefail
program=$1
scenario=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/xsession.sh
source "$here/../../tools/xsession.sh"

python=/usr/bin/python3 # Debian's, which has pyatspi
start_screen_reader_session

env -u QT_QPA_PLATFORM -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb "$program" >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
wait_for_window Form1 >/dev/null
"$python" "$here/narration.py" "$scenario" || fail "the drawing area as a screen reader hears it is wrong: $(cat "$WORK/program.log")"
