#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Runs COMMAND... on a virtual screen under a window manager, with Debian's
# Orca running on the session's accessibility bus, writing what it says into
# its debug log LOG, which stays for whoever reads a failure; COMMAND finds
# the log's name in ORCA_LOG.
# Usage: orca.sh LOG COMMAND...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/xsession.sh
source "$here/../../tools/xsession.sh"

start_screen_reader_session
start_window_manager
log=$1
shift
echo "Orca's whole debug log: $log"
start_orca "$log"
ORCA_LOG=$ORCA_LOG "$@"
