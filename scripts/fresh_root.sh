#!/usr/bin/env bash
# scripts/test --fresh-root [--ci]: a new machine tried by hand. Makes a minimal Debian 12 root
# with debootstrap in build/fresh-root, copies this tree into it (the files git tracks or would
# track, edits included, no build folder), and runs there, as root with CI=true, no input and an
# environment of its own, the README's two commands (scripts/run, here as `scripts/run --version`
# as there is no display, then scripts/test), or with --ci the whole of .ci/run. Reports each
# command's status and time; the output is kept in build/fresh-root.log. For people changing the
# Debian packages the scripts install. Needs root (debootstrap, chroot, mounts) and the network of
# the package archive.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "scripts/test --fresh-root needs root (debootstrap, chroot)" >&2
    exit 1
fi
case "${1:-}" in
"") commands=("scripts/run --version" "scripts/test") ;;
--ci) commands=("bash .ci/run") ;;
*) echo "usage: scripts/test --fresh-root [--ci]" >&2; exit 2 ;;
esac
orvex_install_packages debootstrap

root=$ORVEX_ROOT/build/fresh-root
log=$ORVEX_ROOT/build/fresh-root.log
mirror=${ORVEX_DEBIAN_MIRROR:-http://deb.debian.org/debian}

# A root left by an earlier run: its mounts lived in a namespace that has ended, but never remove
# a folder that still has something mounted under it.
if [ -e "$root" ]; then
    if findmnt -rn -o TARGET | grep -q "^$root\(/\|$\)"; then
        echo "something is still mounted under $root; unmount it first" >&2
        exit 1
    fi
    rm -rf --one-file-system "$root"
fi
mkdir -p "$root"
echo "debootstrap --variant=minbase bookworm $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1 \
    || { tail -n 20 "$log" >&2; echo "debootstrap failed (see $log)" >&2; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/root/orvex"
git -C "$ORVEX_ROOT" ls-files -z --cached --others --exclude-standard \
    | (cd "$ORVEX_ROOT" && tar --null -T - -cf - 2>/dev/null) | tar -xf - -C "$root/root/orvex"

# Inside a mount, process, IPC and host-name namespace of its own: the root sees its own
# processes only, a /dev/shm of its own, and every mount ends with the namespace.
status=0
for command in "${commands[@]}"; do
    start=$SECONDS
    echo "in the fresh root: $command"
    unshare --mount --pid --ipc --uts --fork --propagation private bash -euo pipefail -s \
        "$root" "$command" >>"$log" 2>&1 </dev/null <<'INSIDE' || status=$?
root=$1
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs shm "$root/dev/shm"
exec chroot "$root" /usr/bin/env -i CI=true HOME=/root TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/orvex && $2"
INSIDE
    echo "  status $status after $((SECONDS - start)) s"
    [ "$status" -eq 0 ] || break
done
if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "the fresh root failed (the whole output: $log)" >&2
    exit 1
fi
echo "the fresh root passed (the whole output: $log)"
