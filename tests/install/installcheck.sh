# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# shellcheck shell=bash disable=SC2034  # the variables are for the scripts that source this
# Sourced by layout.sh and deb.sh, which check what is made of the built tree
# and take the same arguments: BUILD_DIR SOURCE_DIR VERSION APP_ID. Gives
# them, a way to fail, and a scratch folder removed at exit.
build=$1
source=$2
version=$3
id=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
