#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Runs COMMAND... on a virtual screen under a window manager, with Debian's
# Orca running on the session's accessibility bus; ORCA_LOG names the debug
# log it writes what it says into.
# Usage: orca.sh COMMAND...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/xsession.sh
source "$here/../../tools/xsession.sh"

start_screen_reader_session
start_window_manager
start_orca
ORCA_LOG=$WORK/orca.log "$@"
