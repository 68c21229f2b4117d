# Shared by the scripts: install missing Debian packages (when root), then configure a build tree.
# Sourced, not run.
set -euo pipefail

ORVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The Debian packages the scripts need: building and running (every script), making the Debian
# package (scripts/package), the whole test suite (scripts/test: the peers of the checks and the
# published digest vectors and the digest peers b3sum, xxhsum and rhash, the real X server, window
# manager and X tools of the end-to-end tests and the accessibility bus they read, the validators
# and package tools of the install checks) and fuzzing (scripts/fuzz). libxxhash-dev is the xxHash
# library itself.
# Every list of packages here is named ORVEX_..._PACKAGES or ORVEX_..._TOOLS: scripts/deps
# installs them all, and CI runs the suite with only their programs (orvex_declared_packages).
ORVEX_PACKAGES=(cmake g++ make qt6-base-dev qt6-l10n-tools libgl-dev libgtest-dev libicu-dev libxcb1-dev pkg-config qt6-translations-l10n fonts-ipafont-gothic
    libxxhash-dev)
ORVEX_PACKAGE_TOOLS=(dpkg-dev file)
ORVEX_TEST_PACKAGES=(coreutils openssl xvfb openbox xdotool x11-utils imagemagick python3
    python3-cryptography-vectors dbus at-spi2-core python3-pyatspi desktop-file-utils appstream
    libxml2-utils lintian b3sum xxhash rhash xdg-utils libfile-mimeinfo-perl
    "${ORVEX_PACKAGE_TOOLS[@]}")
ORVEX_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# scripts/test --fresh-root (by hand).
ORVEX_FRESH_ROOT_TOOLS=(debootstrap)

# Every package of every list above, once each.
orvex_declared_packages() {
    local list entries
    for list in $(compgen -A arrayvar ORVEX_); do
        [[ $list =~ _(PACKAGES|TOOLS)$ ]] || continue
        entries="$list[@]"
        printf '%s\n' "${!entries}"
    done | sort -u
}

orvex_install_packages() {
    local missing=()
    for package in "${ORVEX_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        cat >&2 <<MESSAGE
missing Debian packages: ${missing[*]}
Run this script as root to install them, or install them as root and run it again as yourself:
    apt-get install ${missing[*]}
(scripts/deps, run as root, installs the packages of every script at once.)
MESSAGE
        return 1
    fi
    echo "installing Debian packages: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Stops with advice when the build tree (or the build folder it goes into) belongs to another user,
# as after `sudo scripts/run` in a user's clone; CMake would only fail with a bare error.
orvex_check_build_owner() {
    local build_dir=$1
    [ "$(id -u)" -eq 0 ] && return 0
    local foreign=""
    if [ -d "$build_dir" ]; then
        foreign=$(find "$build_dir" ! -user "$(id -u)" -print -quit)
    else
        local parent
        parent=$(dirname "$build_dir")
        while [ ! -e "$parent" ]; do parent=$(dirname "$parent"); done
        if [ "$parent" != "$ORVEX_ROOT" ] && [ ! -O "$parent" ]; then foreign=$parent; fi
    fi
    [ -z "$foreign" ] && return 0
    cat >&2 <<MESSAGE
error: $foreign belongs to $(stat -c %U "$foreign"), not to you ($(id -un)),
probably because scripts/run or scripts/test ran as root (sudo) in this clone.
Give the build folder back to yourself and run again:
    sudo chown -R "$(id -un):" "$ORVEX_ROOT/build"
or remove it:
    sudo rm -rf "$ORVEX_ROOT/build"
MESSAGE
    exit 1
}

# orvex_configure BUILD_DIR [cmake options...]
orvex_configure() {
    local build_dir=$1
    shift
    orvex_check_build_owner "$build_dir"
    cmake -S "$ORVEX_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

orvex_jobs() {
    nproc 2>/dev/null || echo 2
}
