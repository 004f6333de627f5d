# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# shellcheck shell=bash disable=SC2034  # the variables are for the scripts that source this
# Sourced by layout.sh and deb.sh, which check what is made of the built tree
# and take the same arguments: BUILD_DIR SOURCE_DIR VERSION APP_ID [PAGE],
# PAGE being the web page the build installs, if any. Gives them, a way to
# fail, and a scratch folder removed at exit.
build=$1
source=$2
version=$3
id=$4
web_page=${5:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }

# installed_page PATH: PATH is the page the build was given, byte for byte,
# and opens from there in Chromium, naming this version.
installed_page() {
    cmp "$web_page" "$1" || fail "$1 is not the page the build was given ($web_page)"
    SPANTREE_PAGE=$1 SPANTREE_VERSION=$version node --test "$source/tests/web/release.test.mjs" >"$work/page.log" 2>&1 \
        || fail "the page does not open from $1 in Chromium:
$(cat "$work/page.log")"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
