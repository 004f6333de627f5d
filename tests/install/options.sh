#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Checks PROGRAM's two options with no display at all: --version prints the
# project's version, --help (-h) a usage, both exit 0; any other argument
# leaves start-up as it was, which without a display is a refusal.
# Usage: options.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# run ARGS...: runs the program bare of any display; sets status, stdout in
# $out/stdout and stderr in $out/stderr. A window would never close, hence
# the time limit.
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        timeout 20 "$program" "$@" >"$out/stdout" 2>"$out/stderr" || status=$?
}

# arguments | exit status | stream | what that stream must be (=) or start with (^)
cases='--version|0|stdout|=spantree VERSION
--help|0|stdout|^Usage: spantree
-h|0|stdout|^Usage: spantree
--verbose --version|0|stdout|=spantree VERSION
--versions|1|stderr|^spantree: no display found
--help=yes|1|stderr|^spantree: no display found
graph.txt|1|stderr|^spantree: no display found'

while IFS='|' read -r arguments expected_status stream expected; do
    read -ra words <<<"$arguments"
    run "${words[@]}"
    [ "$status" -eq "$expected_status" ] \
        || fail "spantree $arguments exited $status, not $expected_status: $(cat "$out/stderr")"
    text=$(cat "$out/$stream")
    expected=${expected//VERSION/$version}
    case $expected in
        =*) [ "$text" = "${expected#=}" ] || fail "spantree $arguments printed '$text', not '${expected#=}'" ;;
        ^*) [[ "$text" == "${expected#^}"* ]] || fail "spantree $arguments printed '$text'" ;;
    esac
    # An answered option says nothing on stderr; a refusal nothing on stdout.
    other=$([ "$stream" = stdout ] && echo stderr || echo stdout)
    [ ! -s "$out/$other" ] || fail "spantree $arguments wrote to $other: $(cat "$out/$other")"
done <<<"$cases"

# The usage lists both options.
run --help
for option in --help --version; do
    grep -q -- "$option" "$out/stdout" || fail "--help does not mention $option"
done
echo "options ok: spantree $version"
