#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Installs the built tree into a fresh prefix and checks that exactly the
# program, its manual page, desktop entry, metainfo, icons and Debian
# documents land where a desktop and man look for them, under the one
# desktop id, and that each names the one version.
# Usage: layout.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
# shellcheck source=tests/install/installcheck.sh
source "$(dirname "$0")/installcheck.sh"
prefix=$work

cmake --install "$build" --prefix "$prefix" >/dev/null

# Nothing more: no tests, no scenario runner, no libraries.
expected="bin/spantree
share/applications/$id.desktop
share/doc/spantree/changelog.gz
share/doc/spantree/copyright
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/lintian/overrides/spantree
share/man/man1/spantree.1.gz
share/metainfo/$id.metainfo.xml"
[ -z "$web_page" ] || expected+=$'\nshare/spantree/spantree.html'
actual=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual") || true)"
[ -x "$prefix/bin/spantree" ] || fail "bin/spantree is not executable"
[ -z "$web_page" ] || installed_page "$prefix/share/spantree/spantree.html"

# --- the desktop entry
entry=$prefix/share/applications/$id.desktop
# Warnings count as failures too: a launcher may skip an entry it dislikes.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"

value() { sed -n "s/^$1=//p" "$entry"; }
for key in 'Name' 'Name\[ru\]' 'Comment' 'Comment\[ru\]'; do
    [ -n "$(value "$key")" ] || fail "the entry has no ${key//\\/}"
done
[[ ";$(value Categories)" == *";Education;"* ]] || fail "not in Education: $(value Categories)"
[[ ";$(value Categories)" == *";Math;"* ]] || fail "not in Math: $(value Categories)"

# The entry must name what was installed, or the launcher shows nothing.
[ "$(value Exec)" = spantree ] || fail "Exec is '$(value Exec)', the program is bin/spantree"
[ "$(value Icon)" = "$id" ] || fail "Icon is '$(value Icon)', the icons are $id.svg/.png"

# The theme icons are the pictures the program itself carries.
cmp "$source/src/app/icons/spantree-32.png" "$prefix/share/icons/hicolor/32x32/apps/$id.png" \
    || fail "the 32x32 icon is not the window's icon"
cmp "$source/src/app/icons/spantree.svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" \
    || fail "the scalable icon is not src/app/icons/spantree.svg"

# --- the AppStream metadata: valid even to the pedantic check, and naming
# the entry above, its developer and this release. AppStream before 1.0 does
# not know the developer block that 1.0 asks for, and says so at its
# pedantic level: that one remark is expected there, and nowhere else.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
expected_remarks='^$'
if dpkg --compare-versions "$(appstreamcli --version | sed -n 's/^AppStream version: //p')" lt 1.0; then
    expected_remarks='^I: [^ ]+: unknown-tag developer$'
fi
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
! grep -E '^[EWIP]: ' <<<"$report" | grep -Ev "$expected_remarks" || fail "appstreamcli has remarks: $report"
for element in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    '<developer id="io.github.spantree">' '<name>The spantree authors</name>' \
    '<url type="homepage">https://github.com/spantree/spantree</url>' \
    "<release version=\"$version\"" '<project_license>MIT</project_license>'; do
    grep -qF "$element" "$metainfo" || fail "the metainfo lacks $element"
done

# --- the manual page: no remark from groff or man, every section the page
# promises, the version in its footer, and each option --help lists.
page=$prefix/share/man/man1/spantree.1.gz
gzip -t "$page" || fail "the manual page is not a sound gzip file"
report=$(zcat "$page" | groff -man -ww -z 2>&1) || fail "groff: $report"
[ -z "$report" ] || fail "groff warns: $report"
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$prefix/man.err") \
    || fail "man: $(cat "$prefix/man.err")"
[ ! -s "$prefix/man.err" ] || fail "man warns: $(cat "$prefix/man.err")"
rm "$prefix/man.err"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES 'SEE ALSO'; do
    grep -qx "$section" <<<"$text" || fail "the manual page has no $section"
done
# It says where the package puts the web page.
grep -qx ' */usr/share/spantree/spantree\.html' <<<"$text" \
    || fail "the manual page does not name /usr/share/spantree/spantree.html"
for variable in LANG LC_ALL LC_NUMERIC QT_SCALE_FACTOR; do
    grep -qw "$variable" <<<"$text" || fail "the manual page does not mention $variable"
done
[[ "$(tail -n1 <<<"$text")" == "spantree $version "* ]] \
    || fail "the manual page's footer is not of spantree $version: $(tail -n1 <<<"$text")"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$prefix/bin/spantree" --help)
for option in $(grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' <<<"$help" | tr -d ' ,' | sort -u); do
    grep -qE -- "^ +(.*, )?$option\b" <<<"$text" || fail "the manual page does not list $option"
done

# --- the installed program answers its options without a display.
"$here/options.sh" "$prefix/bin/spantree" "$version"
echo "install layout ok"
