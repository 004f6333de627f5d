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
start_screen_reader_session

env -u QT_QPA_PLATFORM -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb "$program" >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
(wait_for_window Form1 >/dev/null) || fail "the program's output: $(cat "$WORK/program.log")"
"$python" "$here/read_window.py" || fail "the window as a screen reader hears it is wrong: $(cat "$WORK/program.log")"
