#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Builds the Debian package from the built tree and checks its name, its
# control fields, its files and its documents, has lintian look it over,
# then starts the packaged program on a virtual screen and waits for its
# window under the class its desktop entry names.
# Usage: deb.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
# shellcheck source=tests/install/installcheck.sh
source "$(dirname "$0")/installcheck.sh"

# A tight umask, as some builders have: the package must not take it over.
(umask 077 && cpack --config "$build/CPackConfig.cmake" -B "$work") >"$work/cpack.log" 2>&1 \
    || fail "cpack failed:
$(cat "$work/cpack.log")"

deb=$work/spantree_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = spantree ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Section)" ] || fail "no Section"

# The Qt libraries come from the binary's links, each asked for by the name
# of the package that ships it here (Debian 13 renamed them for its 64-bit
# time: libqt6core6t64, which provides libqt6core6); the X11 plugin, loaded
# at run time, and the font the window draws its text in have to be asked
# for by name.
shipper() {
    dpkg -S "$1" 2>/dev/null | sed -En "s|^([^:, ]+)(:$(dpkg --print-architecture))?: .*/$1\$|\1|p"
}
packages=(qt6-qpa-plugins fonts-liberation)
for library in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
    package=$(shipper "$library")
    [ "$(wc -w <<<"$package")" -eq 1 ] || fail "not one installed package ships $library: '$package'"
    packages+=("$package")
done
depends=$(field Depends)
for package in "${packages[@]}"; do
    [[ ", $depends," =~ ,\ $package[\ ,] ]] || fail "Depends lacks $package: $depends"
done

expected="./usr/bin/spantree
./usr/share/applications/$id.desktop
./usr/share/doc/spantree/changelog.gz
./usr/share/doc/spantree/copyright
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/lintian/overrides/spantree
./usr/share/man/man1/spantree.1.gz
./usr/share/metainfo/$id.metainfo.xml"
[ -z "$web_page" ] || expected+=$'\n./usr/share/spantree/spantree.html'
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "packaged files differ:
$(diff <(echo "$expected") <(echo "$actual") || true)"

# Debian's own checker: no error, no warning (its infos are left to people).
# Its exit status tells tags of those kinds (1) from a run that broke (2).
status=0
report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "lintian exited $status: $report"
! grep -E '^[EW]: ' <<<"$report" || fail "lintian: $report"

dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/spantree

# The copyright file is machine-readable and carries LICENSES/MIT.txt's text
# word for word (from "Permission ..." on), undone from its DEP-5 indenting.
[ "$(head -n1 "$doc/copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] \
    || fail "copyright is not in the machine-readable format: $(head -n1 "$doc/copyright")"
licence=$(awk '/^License: Expat$/ { n++; next } n == 2' "$doc/copyright" | sed -e 's/^ //' -e 's/^\.$//')
[ "$licence" = "$(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSES/MIT.txt")" ] \
    || fail "the copyright file's licence text differs from LICENSES/MIT.txt:
$(diff <(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSES/MIT.txt") <(echo "$licence") || true)"

# The changelog's top entry is this release: its version, and the date the
# metainfo gives for it.
zcat "$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
    || fail "the changelog's top entry is $(dpkg-parsechangelog -l "$work/changelog" -S Version), not $version"
changelog_day=$(date -u -d "@$(dpkg-parsechangelog -l "$work/changelog" -S Timestamp)" +%F)
metainfo=$work/root/usr/share/metainfo/$id.metainfo.xml
grep -qF "<release version=\"$version\" date=\"$changelog_day\"" "$metainfo" \
    || fail "the metainfo's release $version is not dated $changelog_day as in the changelog"

# The program as packaged answers its options, and opens its window under
# the X11 class the desktop entry names, so the desktop can match the two.
"$here/options.sh" "$work/root/usr/bin/spantree" "$version"
class=$(sed -n 's/^StartupWMClass=//p' "$work/root/usr/share/applications/$id.desktop")
[ -n "$class" ] || fail "the desktop entry names no StartupWMClass"
"$here/window_appears.sh" "$work/root/usr/bin/spantree" "$class"

# The page the package carries opens from where it puts it.
[ -z "$web_page" ] || installed_page "$work/root/usr/share/spantree/spantree.html"
echo "debian package ok: $(basename "$deb")"
