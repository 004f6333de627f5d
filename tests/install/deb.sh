#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Builds the Debian package from the built tree and checks its name, its
# control fields and its files, then starts the packaged program on a
# virtual screen and waits for its window.
# Usage: deb.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
    || fail "cpack failed:
$(cat "$out/cpack.log")"

deb=$out/spantree_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = spantree ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Section)" ] || fail "no Section"

# The Qt libraries come from the binary's links; the X11 plugin is loaded
# at run time and has to be asked for by name.
depends=$(field Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    [[ ", $depends," =~ ,\ $package[\ ,] ]] || fail "Depends lacks $package: $depends"
done

expected='./usr/bin/spantree
./usr/share/applications/spantree.desktop
./usr/share/icons/hicolor/32x32/apps/spantree.png
./usr/share/icons/hicolor/scalable/apps/spantree.svg'
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "packaged files differ:
$(diff <(echo "$expected") <(echo "$actual") || true)"

# The program as packaged opens its window.
dpkg-deb -x "$deb" "$out/root"
xvfb-run -a "$here/window_appears.sh" "$out/root/usr/bin/spantree"
echo "debian package ok: $(basename "$deb")"
