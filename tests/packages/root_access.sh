#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# How tools/packages.sh becomes root: as root it runs apt-get itself; as a
# user it goes through sudo and keeps apt-get from asking; as a user without
# sudo it installs nothing and says in one line what to install and how.
# Every outside command it calls is a fake that writes down how it was called.
# Usage: root_access.sh PACKAGES_SH
# shellcheck disable=SC2016  # the fakes' variables expand when the fakes run
set -euo pipefail
packages_sh=$(realpath "$1")

source "$(dirname "$0")/fakes.sh"
# The few real tools the functions use.
real grep sed cat env
fake id 'echo "$FAKE_UID"'
# Every package is missing but "present".
fake dpkg-query '[ "${!#}" = present ] && echo "install ok installed"; true'
fake locale 'echo C.utf8'
for command in apt-get locale-gen tee; do
    fake "$command" "echo \"$command DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-} \$*\" >>\"$work/calls\""
done
# armhf is already a foreign architecture, arm64 is not.
fake dpkg "[ \"\$1\" = --print-foreign-architectures ] && { echo armhf; exit 0; }
echo \"dpkg DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-} \$*\" >>\"$work/calls\""

# run UID SUDO FUNCTION ARGS...: runs a function of packages.sh as user UID,
# with (yes) or without (no) sudo on the PATH.
run() {
    local uid=$1 sudo=$2
    shift 2
    rm -f "$work/bin/sudo"
    [ "$sudo" = no ] || fake sudo "echo \"sudo \$*\" >>\"$work/calls\"; exec env \"\$@\""
    : >"$work/calls"
    status=0
    env -i PATH="$work/bin" FAKE_UID="$uid" DEBIAN_FRONTEND=readline /bin/bash -c \
        'source "$1" && shift && "$@"' _ "$packages_sh" "$@" >"$work/stdout" 2>"$work/stderr" || status=$?
}

# uid | sudo | call | exit status | stderr (exactly) | the calls made, ';'-separated
cases="0|no|install_missing xvfb present|0||apt-get DEBIAN_FRONTEND=noninteractive update -q;apt-get DEBIAN_FRONTEND=noninteractive install -y -q --no-install-recommends xvfb
1000|yes|install_missing xvfb present|0||sudo DEBIAN_FRONTEND=noninteractive apt-get update -q;apt-get DEBIAN_FRONTEND=noninteractive update -q;sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb;apt-get DEBIAN_FRONTEND=noninteractive install -y -q --no-install-recommends xvfb
1000|no|install_missing xvfb present weston|1|packages.sh: needs xvfb weston, and sudo is not installed; as root, run: su -c 'apt-get install xvfb weston'|
1000|no|ensure_packages xvfb|1|packages.sh: needs xvfb, and sudo is not installed; as root, run: su -c 'apt-get install xvfb'|
1000|no|install_missing present|0||
1000|no|ensure_locale ru_RU.UTF-8|1|packages.sh: needs the locale ru_RU.UTF-8, and sudo is not installed; as root, run: su -c 'echo ru_RU.UTF-8 UTF-8 >>/etc/locale.gen && locale-gen'|
0|no|ensure_architectures arm64 armhf|0||dpkg DEBIAN_FRONTEND=noninteractive --add-architecture arm64
1000|yes|ensure_architectures armhf|0||
1000|no|ensure_architectures arm64 armhf|1|packages.sh: needs the architectures arm64, and sudo is not installed; as root, run: su -c 'dpkg --add-architecture arm64'|"

while IFS='|' read -r uid sudo call expected_status expected_stderr expected_calls; do
    read -ra words <<<"$call"
    run "$uid" "$sudo" "${words[@]}"
    what="$call as user $uid, sudo: $sudo"
    [ "$status" -eq "$expected_status" ] || fail "$what exited $status, not $expected_status: $(cat "$work/stderr")"
    [ "$(cat "$work/stderr")" = "$expected_stderr" ] || fail "$what said on stderr: $(cat "$work/stderr")"
    [ "$(cat "$work/calls")" = "${expected_calls//;/$'\n'}" ] || fail "$what called:
$(cat "$work/calls")"
    echo "PASS: $what"
done <<<"$cases"
