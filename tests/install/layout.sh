#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Installs the built tree into a fresh prefix and checks that exactly the
# program, its desktop entry and its icons land where a desktop looks for them.
# Usage: layout.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

# Nothing more: no tests, no scenario runner, no libraries.
expected='bin/spantree
share/applications/spantree.desktop
share/icons/hicolor/32x32/apps/spantree.png
share/icons/hicolor/scalable/apps/spantree.svg'
actual=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual") || true)"
[ -x "$prefix/bin/spantree" ] || fail "bin/spantree is not executable"

entry=$prefix/share/applications/spantree.desktop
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
[ "$(value Icon)" = spantree ] || fail "Icon is '$(value Icon)', the icons are spantree.svg/.png"

# The theme icons are the pictures the program itself carries.
cmp "$source/src/app/icons/spantree-32.png" "$prefix/share/icons/hicolor/32x32/apps/spantree.png" \
    || fail "the 32x32 icon is not the window's icon"
cmp "$source/src/app/icons/spantree.svg" "$prefix/share/icons/hicolor/scalable/apps/spantree.svg" \
    || fail "the scalable icon is not src/app/icons/spantree.svg"
echo "install layout ok"
