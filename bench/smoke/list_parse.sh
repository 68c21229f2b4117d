#!/bin/bash
# Runs "list_bench parse" on tiny lists of each layout and checks the dumped entries.
set -euo pipefail
bench="$1/list_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

md5=900150983cd24fb0d6963f7d28e17f72
printf '%s *a.txt\r\n%s  b c.txt\r\n' "$md5" "$md5" > "$work/binary.md5"
printf 'MD5 (a.txt) = %s\n' "$md5" > "$work/bsd.md5"
printf 'see %s and 0x%s\n' "$md5" "$md5" > "$work/mail.txt"
printf 'cut \x83\n%s \x83' "$md5" > "$work/cut.txt"

check() {
    local file=$1 expected=$2 actual
    actual=$("$bench" parse "$work/$file" --dump | sed 's/ seconds=.*//')
    if [[ "$actual" != "$expected" ]]; then
        printf 'unexpected output for %s:\n%s\n' "$file" "$actual" >&2
        exit 1
    fi
}

check binary.md5 "$(printf '%s\t128\ta.txt\n%s\t128\t b c.txt\nentries=2' "$md5" "$md5")"
check bsd.md5 "$(printf '%s\t128\ta.txt\nentries=1' "$md5")"
check mail.txt "$(printf '%s\t128\t\n%s\t128\t\nentries=2' "$md5" "$md5")"
# Lines ending inside a double-byte character are read like any other.
check cut.txt "$(printf '%s\t128\t\nentries=1' "$md5")"

