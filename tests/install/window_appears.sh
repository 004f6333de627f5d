#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Starts PROGRAM on the current X display, waits until its window "Form1" is
# shown, then stops it. Run it under xvfb-run.
# Usage: window_appears.sh PROGRAM
set -euo pipefail
program=$1

# On X, as for a user, even if the caller runs its tests offscreen.
unset QT_QPA_PLATFORM
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

for _ in $(seq 100); do
    if xdotool search --onlyvisible --name '^Form1$' >/dev/null; then
        exit 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: $program ended before showing its window" >&2; exit 1; }
    sleep 0.2
done
echo "FAIL: no window named Form1 within 20 s" >&2
exit 1
