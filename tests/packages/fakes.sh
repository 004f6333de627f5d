# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Sourced by the tests of tools/packages.sh: a work folder, removed on exit,
# whose bin/ holds fakes of the outside commands and the few real tools
# named; the tests put nothing else on the PATH, so no real sudo, apt-get or
# browser can be reached.

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# real TOOL...: the real tools, linked into the fakes' folder.
real() {
    local tool
    for tool in "$@"; do
        ln -s "$(command -v "$tool")" "$work/bin/$tool"
    done
}

# fake NAME BODY: a command NAME in $work/bin that runs BODY.
fake() {
    printf '#!/bin/bash\n%s\n' "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}
