# Shared by scripts/run and scripts/test: install missing Debian packages (when root), then
# configure a build tree. Sourced, not run.
set -euo pipefail

ORVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORVEX_PACKAGES=(cmake g++ make qt6-base-dev libgl-dev libgtest-dev libicu-dev qt6-translations-l10n fonts-ipafont-gothic)

orvex_install_packages() {
    local missing=()
    for package in "${ORVEX_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages: ${missing[*]} (run as root to install them)" >&2
        return 1
    fi
    echo "installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# orvex_configure BUILD_DIR [cmake options...]
orvex_configure() {
    local build_dir=$1
    shift
    cmake -S "$ORVEX_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

orvex_jobs() {
    nproc 2>/dev/null || echo 2
}
