#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# What tools/packages.sh's check_browsers says of the Firefox ESR it finds:
# one line of the versions the page's tests will use, or, for one too old or
# none, what they need and where Debian has it, and a failure. The browsers
# are fakes that print a version.
# Usage: browsers.sh PACKAGES_SH
# shellcheck disable=SC2016  # the fakes' variables expand when the fakes run
set -euo pipefail
packages_sh=$(realpath "$1")

source "$(dirname "$0")/fakes.sh"
real sed cat
fake chromium 'echo "Chromium 156.0.8078.159 built on Debian GNU/Linux 13 (trixie)"'
fake dpkg-query '[ "${!#}" = webkit2gtk-driver ] && echo -n "2.54.5-1~deb13u1"'

codename=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
needs="packages.sh: the page's tests need Firefox ESR 153 or newer (its WebDriver BiDi sets a page's orientation), not"
how=": add 'deb http://deb.debian.org/debian-security ${codename:-RELEASE}-security main' to apt's sources, then apt-get update && apt-get install firefox-esr"

# what firefox-esr --version prints (none: not installed) | exit status | the one line said
cases="Mozilla Firefox 153.9.0esr|0|The page's tests run in Chromium 156.0.8078.159, Firefox ESR 153.9.0 (at least 153) and WebKitGTK 2.54.5
Mozilla Firefox 1000.1.0esr|0|The page's tests run in Chromium 156.0.8078.159, Firefox ESR 1000.1.0 (at least 153) and WebKitGTK 2.54.5
Mozilla Firefox 140.6.0esr|1|$needs 140.6.0$how
Mozilla Firefox 99.0esr|1|$needs 99.0$how
none|1|$needs none$how"

while IFS='|' read -r version expected_status expected; do
    rm -f "$work/bin/firefox-esr"
    [ "$version" = none ] || fake firefox-esr "echo '$version'"
    status=0
    said=$(env -i PATH="$work/bin" /bin/bash -c 'source "$1" && check_browsers' _ "$packages_sh" 2>&1) || status=$?
    [ "$status" -eq "$expected_status" ] || fail "with $version, check_browsers exited $status, not $expected_status: $said"
    [ "$said" = "$expected" ] || fail "with $version, check_browsers said: $said"
    echo "PASS: $version"
done <<<"$cases"
