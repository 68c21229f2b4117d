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
for file in bin/orvex share/applications/org.example.Orvex.desktop share/mime/packages/org.example.Orvex.xml \
    share/metainfo/org.example.Orvex.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.example.Orvex.svg \
    share/icons/hicolor/{48x48,128x128,256x256}/apps/org.example.Orvex.png; do
    [ -e "$root/$file" ] || fail "not installed: $file"
done
for size in 48 128 256; do
    identify -format '%wx%h' "$root/share/icons/hicolor/${size}x${size}/apps/org.example.Orvex.png" \
        | grep -qx "${size}x${size}" || fail "the ${size} px icon has another size"
done
desktop-file-validate "$root/share/applications/org.example.Orvex.desktop"
grep -qx 'Exec=orvex %F' "$root/share/applications/org.example.Orvex.desktop" || fail "Exec"
grep -qx 'Exec=orvex --check %F' "$root/share/applications/org.example.Orvex.desktop" \
    || fail "the desktop entry has no verification action"
# The checksum-list type, as a desktop's MIME database is made from it.
xmllint --noout "$root/share/mime/packages/org.example.Orvex.xml"
mkdir -p "$scratch/mime/packages"
cp "$root/share/mime/packages/org.example.Orvex.xml" "$scratch/mime/packages/"
XDG_DATA_HOME="$scratch" XDG_DATA_DIRS="$scratch" update-mime-database "$scratch/mime" 2>"$scratch/mime.err" || fail "update-mime-database: $(cat "$scratch/mime.err")"
[ ! -s "$scratch/mime.err" ] || fail "update-mime-database: $(cat "$scratch/mime.err")"
for glob in '*.md5' '*.sha1' '*.sha256' '*.sha512' SHA256SUMS SHA512SUMS MD5SUMS CHECKSUM; do
    grep -qF ":text/x-checksum-list:$glob" "$scratch/mime/globs2" || fail "no glob $glob"
done
grep -qx 'MimeType=text/x-checksum-list;' "$root/share/applications/org.example.Orvex.desktop" \
    || fail "the desktop entry does not open checksum lists"
appstreamcli validate --no-net "$root/share/metainfo/org.example.Orvex.metainfo.xml"
grep -q "<release version=\"$version\"" "$root/share/metainfo/org.example.Orvex.metainfo.xml" \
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
