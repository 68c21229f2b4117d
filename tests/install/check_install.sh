#!/usr/bin/env bash
# Installs the build tree into a scratch DESTDIR and validates what a desktop finds there: the
# executable, the desktop entry, the icon at every size, the AppStream metainfo, the manual page,
# the copyright file and the changelog. With --deb it also builds the Debian package and checks
# it as apt and Debian would: its Depends against the libraries the executable and its parts
# need, an executable that needs the C library alone and only the window part needing the window
# libraries, all of them hardened and stripped, lintian with no error and no warning, and, as
# root, the package's files in a scratch root where the program runs as root and as another user
# without writing beside itself, and cpack refusing to build without the tools that find the
# dependencies.
# Usage: check_install.sh BUILD_DIR VERSION [--deb]
set -euo pipefail
build_dir=$(cd "$1" && pwd)
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The desktop entries and the checksum-list type, through the desktop's own databases made in a
# staging data folder: every list name has the type, only the verifying entry claims it, and that
# entry is its default handler; the main entry (any file digested) claims no type.
check_checksum_list_type() {
    local applications=$1/share/applications types=$1/share/mime/packages/org.example.orvex.xml
    local data=$scratch/xdg config=$scratch/xdg-config
    local desktop=$applications/org.example.orvex.desktop check=$applications/org.example.orvex.check.desktop
    grep -qx 'Exec=orvex --check %F' "$desktop" || fail "the desktop entry has no verification action"
    ! grep -q '^MimeType=' "$desktop" || fail "the main desktop entry claims a type"
    desktop-file-validate "$check"
    grep -qx 'Exec=orvex --check %F' "$check" || fail "the verifying entry does not verify"
    grep -qx 'NoDisplay=true' "$check" || fail "the verifying entry is shown in menus"
    xmllint --noout "$types"
    mkdir -p "$data/mime/packages" "$data/applications" "$config" "$scratch/lists"
    cp "$types" "$data/mime/packages/"
    cp "$desktop" "$check" "$data/applications/"
    XDG_DATA_HOME=$data XDG_DATA_DIRS=$data update-mime-database "$data/mime" 2>"$scratch/mime.err" \
        || fail "update-mime-database: $(cat "$scratch/mime.err")"
    [ ! -s "$scratch/mime.err" ] || fail "update-mime-database: $(cat "$scratch/mime.err")"
    update-desktop-database "$data/applications" || fail "update-desktop-database"
    grep -qx 'text/x-checksum-list=org.example.orvex.check.desktop;' "$data/applications/mimeinfo.cache" \
        || fail "the type's handlers are not the verifying entry alone: $(cat "$data/applications/mimeinfo.cache")"
    # xdg-mime as a desktop with only the staged data and no user's choices would run it.
    staged_xdg_mime() {
        XDG_DATA_DIRS=$data:/usr/share XDG_DATA_HOME=$scratch/none XDG_CONFIG_HOME=$config \
            XDG_CONFIG_DIRS=$config XDG_CURRENT_DESKTOP= xdg-mime "$@"
    }
    # Each glob as a name, and names as users meet them.
    local globs names=() name type
    globs=$(sed -n 's/.*<glob pattern="\([^"]*\)".*/\1/p' "$types")
    [ -n "$globs" ] || fail "the checksum-list type has no globs"
    while IFS= read -r glob; do names+=("${glob//\*/x}"); done <<< "$globs"
    names+=(SHA256SUMS x.SHA256 x.sha3-512 Fedora-Workstation-Live-x86_64-39-1.5-CHECKSUM)
    for name in "${names[@]}"; do
        echo "d41d8cd98f00b204e9800998ecf8427e  empty" >"$scratch/lists/$name"
        type=$(staged_xdg_mime query filetype "$scratch/lists/$name")
        [ "$type" = text/x-checksum-list ] || fail "$name has the type $type"
    done
    # A text file is not claimed, whatever its name says.
    echo "d41d8cd98f00b204e9800998ecf8427e  empty" >"$scratch/lists/sha256sum.txt"
    type=$(staged_xdg_mime query filetype "$scratch/lists/sha256sum.txt")
    [ "$type" = text/plain ] || fail "sha256sum.txt has the type $type"
    local handler
    handler=$(staged_xdg_mime query default text/x-checksum-list)
    [ "$handler" = org.example.orvex.check.desktop ] || fail "the checksum lists' default handler is '$handler'"
}

# The files a desktop, man and apt look for, validated with Debian's tools.
check_installed_files() {
    local root=$1/usr
    for file in bin/orvex share/applications/org.example.orvex.desktop \
        share/applications/org.example.orvex.check.desktop \
        share/mime/packages/org.example.orvex.xml \
        share/metainfo/org.example.orvex.metainfo.xml \
        share/icons/hicolor/scalable/apps/org.example.orvex.svg \
        share/icons/hicolor/{48x48,128x128,256x256}/apps/org.example.orvex.png \
        share/man/man1/orvex.1.gz share/doc/orvex/copyright share/doc/orvex/changelog.gz; do
        [ -e "$root/$file" ] || fail "not installed: $file"
    done
    for part in orvex-command-line.so orvex-windows.so; do
        [ -e "$root/$(parts_folder "$root")/$part" ] || fail "not installed: the part $part"
    done
    for size in 48 128 256; do
        identify -format '%wx%h' "$root/share/icons/hicolor/${size}x${size}/apps/org.example.orvex.png" \
            | grep -qx "${size}x${size}" || fail "the ${size} px icon has another size"
    done
    desktop-file-validate "$root/share/applications/org.example.orvex.desktop"
    grep -qx 'Exec=orvex %F' "$root/share/applications/org.example.orvex.desktop" || fail "Exec"
    check_checksum_list_type "$root"
    check_both_languages "$root"
    local metainfo=$root/share/metainfo/org.example.orvex.metainfo.xml
    appstreamcli validate --no-net "$metainfo"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo does not name release $version"
    grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo's licence is not MIT"
    grep -qx 'License: MIT' "$root/share/doc/orvex/copyright" || fail "the copyright file's licence is not MIT"
    gzip -dc "$root/share/doc/orvex/changelog.gz" >"$scratch/changelog"
    [ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] \
        || fail "the changelog's latest entry is not version $version"
    "$root/bin/orvex" --version | grep -qx "orvex $version" || fail "orvex --version"
}

# Every translatable text of the desktop entries and the metainfo in English and in Japanese: each
# key of a group (an entry, its action) beside its [ja] key, each element beside its xml:lang="ja".
check_both_languages() {
    local desktop
    local metainfo=$1/share/metainfo/org.example.orvex.metainfo.xml
    for desktop in "$1"/share/applications/org.example.orvex*.desktop; do
        awk -F= '/^\[/ { group = $0 } /^(Name|GenericName|Comment|Keywords)=/ { keys[group SUBSEP $1] = 1 }
                 /^(Name|GenericName|Comment|Keywords)\[ja\]=/ { sub(/\[ja\]/, "", $1); ja[group SUBSEP $1] = 1 }
                 END { for (key in keys) if (!(key in ja)) { split(key, k, SUBSEP); print k[1] " " k[2]; bad = 1 }
                       exit bad }' "$desktop" || fail "keys of $desktop without Japanese"
    done
    local element
    for element in name summary p caption; do
        [ "$(grep -c "<$element>" "$metainfo")" -eq "$(grep -c "<$element xml:lang=\"ja\">" "$metainfo")" ] \
            || fail "the metainfo's <$element> elements are not all in Japanese as well"
    done
}

# The folder of the program's parts under ROOT (usr), as installed beside lib's other folders.
parts_folder() {
    local found
    found=$(cd "$1" && find lib -path '*/orvex/orvex-windows.so' -printf '%h\n' | head -n 1)
    [ -n "$found" ] || fail "no part of the program under $1/lib"
    echo "$found"
}

# The executable and the parts it loads, in the package's files.
program_files() {
    local root=$scratch/files/usr
    echo "$root/bin/orvex"
    find "$root/$(parts_folder "$root")" -name 'orvex-*.so' | sort
}

# The package that holds a file, by the path given, its target, or either with or without /usr
# in front (the dpkg database names a file by the path its package gives, /lib or /usr/lib).
package_of() {
    local path form
    for path in "$1" "$(readlink -f "$1")"; do
        for form in "$path" "${path#/usr}" "/usr$path"; do
            dpkg -S "$form" 2>/dev/null | sed -n '1s/:.*//p' | grep . && return 0
        done
    done
    return 1
}

needed_of() {
    readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}

# The executable needs the C library alone, the command-line part no window library: a run
# without a window loads only QtCore.
check_parts_split() {
    local root=$scratch/files/usr
    [ "$(needed_of "$root/bin/orvex" | xargs)" = libc.so.6 ] \
        || fail "the executable needs more than the C library: $(needed_of "$root/bin/orvex" | xargs)"
    local command_line
    command_line=$root/$(parts_folder "$root")/orvex-command-line.so
    ! needed_of "$command_line" | grep -Eq 'libQt6(Gui|Widgets)|libxcb|libGL' \
        || fail "the command-line part needs a window library: $(needed_of "$command_line" | xargs)"
}

# Every library the executable and its parts need comes from a package its Depends names, as dpkg -S tells on
# this machine, where the program was built and linked.
check_depends() {
    local package=$1 depends
    depends=$(dpkg-deb -f "$package" Depends)
    echo "Depends: $depends"
    local named
    named=" $(sed -E 's/\([^)]*\)//g; s/[,|]/ /g' <<<"$depends" | xargs) "
    for library in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
        [[ $named == *" $library "* ]] || fail "the package does not depend on $library"
    done
    local file needed path owner
    for file in $(program_files); do
        for needed in $(needed_of "$file"); do
            path=$(ldd "$file" | awk -v lib="$needed" '$1 == lib { print $3 } $1 ~ "/" lib "$" { print $1 }')
            [ -n "$path" ] || fail "$needed is not found on this machine"
            owner=$(package_of "$path") || fail "no Debian package holds $path"
            [[ $named == *" $owner "* ]] || fail "$needed comes from $owner, which Depends does not name"
        done
    done
    # apt would install the package on a fresh root: with no package installed, all it depends on
    # resolves to packages of the archive. Without the archive's lists (apt-get update never ran)
    # apt can only judge against what this machine has installed.
    local status=$scratch/fresh-status
    : >"$status"
    [[ $(apt-cache policy libqt6core6) == *"Candidate: "[0-9]* ]] || status=/var/lib/dpkg/status
    apt-get install --simulate -o Dir::State::status="$status" "$package" >"$scratch/apt.log" 2>&1 \
        || { cat "$scratch/apt.log" >&2; fail "apt would not install the package"; }
    grep -q '^Inst orvex ' "$scratch/apt.log" || { cat "$scratch/apt.log" >&2; fail "apt would not install orvex"; }
}

# Built with Debian's hardening flags and stripped as dh_strip strips.
check_hardened_and_stripped() {
    local file
    for file in $(program_files); do
        check_hardened_and_stripped_file "$file"
    done
}

check_hardened_and_stripped_file() {
    local executable=$1 header segments dynamic symbols sections
    header=$(readelf -h "$executable")
    segments=$(readelf -l "$executable")
    dynamic=$(readelf -d "$executable")
    symbols=$(readelf -W --dyn-syms "$executable")
    sections=$(readelf -W -S "$executable")
    grep -q 'Type: *DYN' <<<"$header" || fail "$executable is not position-independent"
    grep -q GNU_RELRO <<<"$segments" || fail "$executable has no read-only relocations"
    grep -q 'FLAGS.*NOW' <<<"$dynamic" || fail "$executable is not bound at start (-z now)"
    grep -q __stack_chk_fail <<<"$symbols" || fail "$executable has no stack protector"
    ! grep -Eq '\.symtab|\.comment' <<<"$sections" || fail "$executable is not stripped"
}

check_lintian() {
    command -v lintian >/dev/null || fail "lintian is not installed (scripts/test installs it)"
    # Errors and warnings fail; pedantic and informational tags are shown.
    lintian --pedantic --display-info --fail-on error,warning --tag-display-limit 0 "$1"
}

# The package's files over this machine's /usr in a private mount namespace (an overlay whose
# writes go to a scratch layer), the program started offscreen in a chroot there as root and as
# another user until it has written its settings: they are in each user's home, and nothing was
# written under /usr. Needs root (mounts, chroot).
check_scratch_root() {
    unshare --mount --propagation private --fork bash -euo pipefail -s "$scratch" <<'ROOT'
scratch=$1
layer=$scratch/layer
mkdir -p "$layer"
mount -t tmpfs scratch "$layer"
mkdir -p "$layer"/{upper,work,root}
root=$layer/root
mkdir -p "$root"/{usr,etc,proc,dev,tmp,root,home/user}
mount -t overlay overlay -o "lowerdir=$scratch/files/usr:/usr,upperdir=$layer/upper,workdir=$layer/work" "$root/usr"
for link in bin lib lib64 sbin; do
    if [ -L "/$link" ]; then ln -s "$(readlink "/$link")" "$root/$link"; fi
done
mount --bind /etc "$root/etc"
mount -o remount,bind,ro "$root/etc"
mount --bind /dev "$root/dev"
mount -t proc proc "$root/proc"
chmod 1777 "$root/tmp"
chown 65534:65534 "$root/home/user"

# start_until_settings USERSPEC HOME: orvex started as that user, ended once its settings exist.
start_until_settings() {
    local settings=$root$2/.config/orvex/orvex.ini
    # The command by its path: chroot looks it up in the caller's PATH, inside the root.
    chroot --userspec="$1" "$root" /usr/bin/env -i HOME="$2" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
        orvex >"$scratch/orvex-$1.log" 2>&1 &
    local pid=$!
    for _ in $(seq 600); do
        [ -e "$settings" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ ! -e "$settings" ]; then
        cat "$scratch/orvex-$1.log" >&2
        echo "FAIL: orvex run as $1 wrote no $2/.config/orvex/orvex.ini;" \
            "under /usr it wrote: $(cd "$layer/upper" && find . -mindepth 1)" >&2
        exit 1
    fi
}
start_until_settings 0:0 /root
start_until_settings 65534:65534 /home/user
written=$(cd "$layer/upper" && find . -mindepth 1)
if [ -n "$written" ]; then
    echo "FAIL: orvex wrote under /usr: $written" >&2
    exit 1
fi
ROOT
}

# cpack stops with a message naming what is missing instead of writing a package without its
# library dependencies: each tool hidden in a private mount namespace in turn. Needs root.
check_cpack_refuses_without_tools() {
    local tool
    for tool in dpkg-shlibdeps file; do
        if unshare --mount --propagation private --fork sh -c 'mount --bind /dev/null "$1" && shift && exec "$@"' \
            sh "$(command -v "$tool")" cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/refused" \
            >"$scratch/refused.log" 2>&1; then
            fail "cpack built a package without $tool"
        fi
        grep -q "cpack -G DEB needs $tool" "$scratch/refused.log" \
            || { cat "$scratch/refused.log" >&2; fail "cpack without $tool did not say what is missing"; }
        ! ls "$scratch/refused"/*.deb >/dev/null 2>&1 || fail "cpack without $tool left a package"
    done
}

# The README's list of the installed files (the indented paths after "installs, under the
# prefix:") is the list cmake --install gives.
check_readme_lists_installed_files() {
    local readme
    readme=$(dirname "${BASH_SOURCE[0]}")/../../README.md
    diff <(sed -n '/^installs, under the prefix:$/,/^[^ ]/s/^    \([^ ]*\).*/\1/p' "$readme" | sort) \
        <(cd "$1/usr" && find . -type f -printf '%P\n' | sort) >"$scratch/readme.diff" \
        || fail "the README's list of installed files (<) is not what is installed (>): $(cat "$scratch/readme.diff")"
}

DESTDIR="$scratch/destdir" cmake --install "$build_dir" --prefix /usr >/dev/null
check_installed_files "$scratch/destdir"
check_readme_lists_installed_files "$scratch/destdir"

if [ "${3:-}" = "--deb" ]; then
    (cd "$scratch" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) \
        || { cat "$scratch/cpack.log" >&2; fail "cpack"; }
    package="$scratch/deb/orvex_${version}_$(dpkg --print-architecture).deb"
    [ -f "$package" ] || fail "no package $(basename "$package"): $(ls "$scratch/deb")"
    dpkg-deb -x "$package" "$scratch/files"
    check_installed_files "$scratch/files"
    check_depends "$package"
    check_parts_split
    check_hardened_and_stripped
    check_lintian "$package"
    if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
        check_scratch_root
        check_cpack_refuses_without_tools
    else
        echo "not root, or no private mounts here: the scratch root and the cpack refusals are not checked"
    fi
fi
echo "install checks passed"
