# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Sourced by ./run, ./test and tools/lint: installs the Debian packages (and
# node modules) that are missing, and does nothing (quickly) when all are there.

# as_root COMMAND...: runs COMMAND as root, through sudo when we are not
# root already; apt-get is told it may ask nothing, through sudo too.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive "$@"
    else
        sudo DEBIAN_FRONTEND=noninteractive "$@"
    fi
}

# can_be_root WHAT HOW: whether as_root can work; if not, says on one line
# that WHAT is needed and that root can do it with HOW, and fails.
can_be_root() {
    [ "$(id -u)" -eq 0 ] && return 0
    command -v sudo >/dev/null && return 0
    echo "packages.sh: needs $1, and sudo is not installed; as root, run: su -c '$2'" >&2
    return 1
}

# install_missing PACKAGE...: installs those of the packages that are not.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    can_be_root "${missing[*]}" "apt-get install ${missing[*]}" || return 1
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# ensure_packages PACKAGE...: as install_missing, and with clang comes the
# sanitizer and libFuzzer runtime of its own major version, which can only be
# named once clang is there to ask.
ensure_packages() {
    install_missing "$@" || return 1
    local package
    for package in "$@"; do
        if [ "$package" = clang ]; then
            local major
            major=$(clang --version | sed -n 's/^.*clang version \([0-9][0-9]*\)\..*$/\1/p' | head -n1)
            [ -n "$major" ] || { echo "packages.sh: cannot read the version of clang" >&2; return 1; }
            install_missing "libclang-rt-$major-dev"
        fi
    done
}

# ensure_locale NAME: generates a locale such as ru_RU.UTF-8 when the system
# does not have it yet (locale -a spells it ru_RU.utf8).
ensure_locale() {
    local name=$1
    locale -a | grep -qix "${name/UTF-8/utf8}" && return 0

    local line="$name ${name#*.}"
    can_be_root "the locale $name" "echo $line >>/etc/locale.gen && locale-gen" || return 1
    echo "Generating the locale $name"
    if grep -q "^# *$name " /etc/locale.gen; then
        as_root sed -i "s/^# *\($name \)/\1/" /etc/locale.gen
    else
        echo "$line" | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root locale-gen
}

# What building and running the program needs.
# libxcb1-dev: the start-up check opens an X connection as the toolkit does.
APP_PACKAGES=(build-essential cmake qt6-base-dev libgl-dev libxcb1-dev fonts-liberation fonts-dejavu-core)

# What ./test needs beyond that.
TEST_PACKAGES=(xvfb xauth xdotool xclip imagemagick locales libx11-dev desktop-file-utils dpkg-dev file)
# The fuzz targets: clang with libFuzzer and the sanitizer runtimes (the
# runtime matching clang is added by ensure_packages).
TEST_PACKAGES+=(clang)
# Benchmarks, compiled by the test build, and the code and documents' checks of tools/lint.
TEST_PACKAGES+=(libbenchmark-dev libboost-graph-dev clang-format clang-tidy cppcheck python3)
# The package's checks: Debian's, AppStream's and REUSE's, and the manual
# page rendered by groff and man.
TEST_PACKAGES+=(lintian appstream reuse groff-base man-db)
# The end-to-end run under a window manager, and the tools that read and drive its frames.
TEST_PACKAGES+=(openbox wmctrl x11-utils)
# A Wayland session: Weston nested in Xvfb, and Qt's Wayland platform plugin.
TEST_PACKAGES+=(weston qt6-wayland)
# The window read as a screen reader reads it: the accessibility bus and AT-SPI's Python binding;
# D-Bus's Python binding sets the bus's screen reader flag (tools/xsession.sh), which
# pyatspi does not bring in.
TEST_PACKAGES+=(dbus at-spi2-core python3-pyatspi python3-dbus)
# Debian's screen reader, which the window and the page are played under;
# it runs with no speech server, so neither speech-dispatcher nor a sound
# device is needed.
TEST_PACKAGES+=(orca)

# The web page: built with Debian's emscripten and node; tested with the
# fonts it draws numbers in and the three engines its tests drive: Chromium,
# Firefox, and WebKitGTK's MiniBrowser through its WebDriver server, on a
# virtual screen.
WEB_BUILD_PACKAGES=(cmake emscripten nodejs)
WEB_PACKAGES=("${WEB_BUILD_PACKAGES[@]}" fonts-liberation fonts-dejavu-core chromium firefox-esr webkit2gtk-driver xvfb xauth)

# The page's tests drive Firefox through WebDriver BiDi, and puppeteer sets a
# page's size there with emulation.setScreenOrientationOverride, which Firefox
# ESR 140 does not know: they need the ESR after it, which Debian 12 gets from
# its security suite.
FIREFOX_ESR_NEEDED=153

# check_browsers: says in one line which browsers the page's tests will use,
# or, where Firefox ESR is older than they need, what they need and how to
# get it, and fails.
check_browsers() {
    local firefox chromium driver codename
    firefox=$(firefox-esr --version 2>/dev/null | sed -n 's/^Mozilla Firefox \([0-9][0-9.]*\).*$/\1/p')
    if [ -z "$firefox" ] || [ "${firefox%%.*}" -lt "$FIREFOX_ESR_NEEDED" ]; then
        codename=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release 2>/dev/null)
        echo "packages.sh: the page's tests need Firefox ESR $FIREFOX_ESR_NEEDED or newer (its WebDriver BiDi sets a page's orientation), not ${firefox:-none}: add 'deb http://deb.debian.org/debian-security ${codename:-RELEASE}-security main' to apt's sources, then apt-get update && apt-get install firefox-esr" >&2
        return 1
    fi
    chromium=$(chromium --version 2>/dev/null | sed -n 's/^Chromium \([0-9][0-9.]*\).*$/\1/p')
    driver=$(dpkg-query -W -f='${Version}' webkit2gtk-driver 2>/dev/null | sed 's/-.*$//')
    echo "The page's tests run in Chromium ${chromium:-?}, Firefox ESR $firefox (at least $FIREFOX_ESR_NEEDED) and WebKitGTK ${driver:-?}"
}

# The core cross-built for arm64 and armhf and run under qemu (tools/cross):
# Debian's cross compilers, Qt for each architecture beside the amd64 one
# (its Qt Test and CMake files), and qemu's user-mode emulators.
CROSS_ARCHITECTURES=(arm64 armhf)
CROSS_PACKAGES=(crossbuild-essential-arm64 crossbuild-essential-armhf qemu-user-static qt6-base-dev:arm64 qt6-base-dev:armhf)

# ensure_architectures ARCH...: lets dpkg install packages of these
# architectures beside the machine's own; the install that follows updates
# the package lists.
ensure_architectures() {
    local missing=()
    local arch
    for arch in "$@"; do
        dpkg --print-foreign-architectures | grep -qx "$arch" || missing+=("$arch")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local commands=()
    for arch in "${missing[@]}"; do
        commands+=("dpkg --add-architecture $arch")
    done
    local joined
    joined=$(printf ' && %s' "${commands[@]}")
    can_be_root "the architectures ${missing[*]}" "${joined:4}" || return 1
    for arch in "${missing[@]}"; do
        as_root dpkg --add-architecture "$arch"
    done
}

# ensure_node_modules DIR: installs DIR's node modules exactly as its
# package-lock.json names them, when they are missing or older than the lock.
# No browser is downloaded: the tests drive Debian's.
ensure_node_modules() {
    local dir=$1
    command -v npm >/dev/null || install_missing npm
    if [ ! -f "$dir/node_modules/.package-lock.json" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
        echo "Installing the node modules of $dir"
        (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    fi
}
