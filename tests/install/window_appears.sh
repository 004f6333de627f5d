#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Starts PROGRAM on a virtual screen of its own, waits until its window
# "Form1" is shown (with the X11 class CLASS, if given), then stops it.
# Usage: window_appears.sh PROGRAM [CLASS]
set -euo pipefail
program=$1
class=${2:-}

# shellcheck source=tools/xsession.sh
source "$(dirname "$0")/../../tools/xsession.sh"

start_session
start_screen 1024x768x24
# On X, as for a user, even if the caller runs its tests offscreen.
unset QT_QPA_PLATFORM
"$program" &
PROGRAM_PID=$!

# shown: whether a visible window has both the name and, if asked, the class.
shown() {
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$program ended before showing its window"
    local named
    named=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null) || return 1
    [ -z "$class" ] && return 0
    grep -qxFf <(printf '%s\n' "$named") <(xdotool search --onlyvisible --class "^$class\$" 2>/dev/null)
}

poll 200 shown || fail "no window named Form1${class:+ of class $class} within 20 s"
