# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Sourced by ./run and ./test: installs the Debian packages that are missing,
# and does nothing (quickly) when all are there.

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What building and running the program needs.
APP_PACKAGES=(build-essential cmake qt6-base-dev libgl-dev fonts-liberation fonts-dejavu-core)

# What ./test needs beyond that.
TEST_PACKAGES=(xvfb xauth xdotool xclip imagemagick locales libx11-dev desktop-file-utils dpkg-dev file)
# The fuzz targets: clang with libFuzzer and the sanitizer runtimes.
TEST_PACKAGES+=(clang libclang-rt-14-dev)
# Benchmarks, compiled by the test build, and the code checks of tools/lint.
TEST_PACKAGES+=(libbenchmark-dev libboost-graph-dev clang-format clang-tidy cppcheck)
# The end-to-end run under a window manager, and the tools that read and drive its frames.
TEST_PACKAGES+=(openbox wmctrl x11-utils)
