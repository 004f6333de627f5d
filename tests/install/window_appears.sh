#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Starts PROGRAM on the current X display, waits until its window "Form1" is
# shown (with the X11 class CLASS, if given), then stops it. Run it under
# xvfb-run.
# Usage: window_appears.sh PROGRAM [CLASS]
set -euo pipefail
program=$1
class=${2:-}

# On X, as for a user, even if the caller runs its tests offscreen.
unset QT_QPA_PLATFORM
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# shown: whether a visible window has both the name and, if asked, the class.
shown() {
    local named
    named=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null) || return 1
    [ -z "$class" ] && return 0
    grep -qxFf <(printf '%s\n' "$named") <(xdotool search --onlyvisible --class "^$class\$" 2>/dev/null)
}

for _ in $(seq 100); do
    shown && exit 0
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: $program ended before showing its window" >&2; exit 1; }
    sleep 0.2
done
echo "FAIL: no window named Form1${class:+ of class $class} within 20 s" >&2
exit 1
