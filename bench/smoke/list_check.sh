#!/usr/bin/env bash
# Smoke runs of list_bench's check, compare and load modes on tiny inputs.
set -euo pipefail
bench="$1/list_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files"
printf 'abc' > "$work/files/a.txt"
printf 'hello' > "$work/files/b.txt"
(cd "$work/files" && md5sum a.txt b.txt) > "$work/list.md5"
echo "00000000000000000000000000000000 *missing.txt" >> "$work/list.md5"

output=$("$bench" check md5 "$work/files" "$work/list.md5" 2> /dev/null)
grep -qP "^900150983cd24fb0d6963f7d28e17f72\t128\t a.txt\t$work/files/a.txt\tOK$" <<< "$output"
grep -qP "^5d41402abc4b2a76b9719d911017c592\t128\t b.txt\t$work/files/b.txt\tOK$" <<< "$output"
grep -qP "^0{32}\t128\tmissing.txt\t\tファイルなし$" <<< "$output"
tail -n 1 <<< "$output" \
    | grep -q '^rows=3 matched=2 ok=2 renamed=0 mismatch=0 notcomputed=0 missing=1 extra=0 seconds='

"$bench" compare 200 "$work/main.txt" "$work/expected.txt" 2> /dev/null | tail -n 1 \
    | grep -q '^rows=200 matched=100 ok=100 renamed=0 mismatch=100 notcomputed=0 missing=0 extra=[0-9]* seconds='
[[ $(wc -l < "$work/main.txt") -eq 200 && $(wc -l < "$work/expected.txt") -eq 200 ]]

"$bench" load "$work/list.md5" 2> /dev/null | tail -n 1 | grep -q '^rows=3 seconds=.* bytes_per_row='
echo "list_bench check, compare, load: ok"
