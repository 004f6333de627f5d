#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Runs COMMAND... on a virtual screen with a session bus of its own and the
# switch a screen reader sets, so that a browser started there gives its
# accessibility tree to AT-SPI, where read_grid.py reads it.
# Usage: screenreader.sh COMMAND...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/xsession.sh
source "$here/../../tools/xsession.sh"

start_screen_reader_session
"$@"
