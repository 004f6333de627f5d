#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Builds the web page and the Debian package twice, as tools/package makes
# them, from two copies of the tree in two folders of different names and
# depths, and checks that they come out the same: the page byte for byte,
# the package's file list (modes, owners, sizes, times), every file in it
# and its control files, and so the whole package. Both builds take their
# times from the last commit (SOURCE_DATE_EPOCH), as a rebuild of a release
# would; the second copy is made and built under another umask, locale, time
# zone and number of parallel jobs than the first, as another builder's
# machine would. Usage: tests/release/reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/packages.sh
ensure_packages "${APP_PACKAGES[@]}" dpkg-dev file tzdata "${WEB_BUILD_PACKAGES[@]}"
ensure_locale ru_RU.UTF-8

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
# Each build compiles everything itself: no compiler cache to stand in for it.
export CCACHE_DISABLE=1

# A tracked file deleted from the tree is left out of both copies, and said so.
while IFS= read -r -d '' file; do
    echo "reproducible: $file is tracked but deleted from the tree; both builds go without it" >&2
done < <(git ls-files -z --deleted)

# The tree as it stands, as git sees it: tracked and new files, nothing
# ignored; each file dated when it is copied, as a fresh checkout is.
copy_tree() {
    mkdir -p "$1"
    git ls-files -z --cached --others --exclude-standard \
        | while IFS= read -r -d '' file; do if [ -e "$file" ]; then printf '%s\0' "$file"; fi; done \
        | tar --null -T - -cf - | tar -xmf - -C "$1"
}

# build TREE UMASK LOCALE ZONE JOBS: copies the tree to TREE and makes the
# page and the package there as tools/package does, under that umask,
# locale, time zone and number of parallel jobs; prints the package's path.
build() {
    local tree=$1
    (
        umask "$2"
        export LC_ALL=$3 TZ=$4 CMAKE_BUILD_PARALLEL_LEVEL=$5
        copy_tree "$tree" && cd "$tree" && tools/package build/package
    ) 2>"$work/build.log" || fail "tools/package failed in $tree (umask $2, $3, TZ=$4, $5 jobs):
$(tail -n 40 "$work/build.log")"
}

jobs=$(nproc)
trees=("$work/one/spantree" "$work/a/second/folder/spantree-copy")
first=$(build "${trees[0]}" 022 C.UTF-8 UTC "$jobs")
second=$(build "${trees[1]}" 027 ru_RU.UTF-8 Pacific/Kiritimati $((jobs + 1)))
debs=("$first" "$second")

# The page, handed out alone.
cmp "${trees[0]}/build/package-web/spantree.html" "${trees[1]}/build/package-web/spantree.html" \
    || fail "the two builds of the page differ"

# The package: first what a reader of it sees, so a difference is named.
listing() { dpkg-deb -c "$1" | sed 's/  */ /g'; }
diff <(listing "${debs[0]}") <(listing "${debs[1]}") >"$work/listing.diff" \
    || fail "the two packages list different files:
$(cat "$work/listing.diff")"
for index in 0 1; do
    dpkg-deb -R "${debs[$index]}" "$work/unpacked$index"
done
diff -r "$work/unpacked0" "$work/unpacked1" >"$work/files.diff" \
    || fail "the two packages' files differ:
$(cat "$work/files.diff")"
cmp "${debs[0]}" "${debs[1]}" || fail "the two packages differ in their archive headers"
echo "reproducible: $(basename "${debs[0]}") and the page, $(sha256sum <"${debs[0]}" | cut -c1-12) and $(sha256sum <"${trees[0]}/build/package-web/spantree.html" | cut -c1-12)"
