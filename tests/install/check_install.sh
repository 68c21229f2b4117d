#!/usr/bin/env bash
# Installs the build tree into a scratch DESTDIR and validates what a desktop finds there: the
# executable, the desktop entry, the icon at every size and the AppStream metainfo. With --deb it
# also builds the Debian package and checks its name and its Qt dependencies.
# Usage: check_install.sh BUILD_DIR VERSION [--deb]
set -euo pipefail
build_dir=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR="$scratch/root" cmake --install "$build_dir" --prefix /usr >/dev/null
root="$scratch/root/usr"
for file in bin/orvex share/applications/org.example.orvex.desktop \
    share/metainfo/org.example.orvex.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.example.orvex.svg \
    share/icons/hicolor/{48x48,128x128,256x256}/apps/org.example.orvex.png; do
    [ -e "$root/$file" ] || fail "not installed: $file"
done
for size in 48 128 256; do
    identify -format '%wx%h' "$root/share/icons/hicolor/${size}x${size}/apps/org.example.orvex.png" \
        | grep -qx "${size}x${size}" || fail "the ${size} px icon has another size"
done
desktop-file-validate "$root/share/applications/org.example.orvex.desktop"
grep -qx 'Exec=orvex %F' "$root/share/applications/org.example.orvex.desktop" || fail "Exec"
appstreamcli validate --no-net "$root/share/metainfo/org.example.orvex.metainfo.xml"
grep -q "<release version=\"$version\"" "$root/share/metainfo/org.example.orvex.metainfo.xml" \
    || fail "the metainfo does not name release $version"
"$root/bin/orvex" --version | grep -qx "orvex $version" || fail "orvex --version"

if [ "${3:-}" = "--deb" ]; then
    (cd "$scratch" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/deb" >/dev/null 2>&1)
    package="$scratch/deb/orvex_${version}_amd64.deb"
    [ -f "$package" ] || fail "no package $(basename "$package"): $(ls "$scratch/deb")"
    depends=$(dpkg-deb -f "$package" Depends)
    echo "Depends: $depends"
    for library in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
        grep -q "$library" <<<"$depends" || fail "the package does not depend on $library"
    done
    dpkg-deb -c "$package" >"$scratch/contents"
    grep -q '\./usr/bin/orvex$' "$scratch/contents" || fail "the package holds no /usr/bin/orvex"
fi
echo "install checks passed"
