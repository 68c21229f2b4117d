#!/usr/bin/env bash
# Smoke run of list_bench's save mode: the saved md5sum lists are checked by md5sum -c, names with
# line ends, backslashes and Japanese letters included.
set -euo pipefail
bench="$1/list_bench"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
files="$folder/files"
mkdir -p "$files"
printf 'abc' > "$files/a.txt"
printf 'hello' > "$files/b.txt"

"$bench" save md5 "$files" "$files/list.md5" | tail -n 1 | grep -q '^rows=2 seconds='
(cd "$files" && md5sum -c --quiet list.md5)
"$bench" save sha256 "$files" "$folder/list.csv" | tail -n 1 | grep -q '^rows=3 seconds='
test "$(wc -l < "$folder/list.csv")" -eq 4
rm "$files/list.md5"

printf '1' > "$files/$(printf 'new\nline')"
printf '2' > "$files/$(printf 'cr\rname')"
printf '3' > "$files/back\\slash"
printf '4' > "$files/日本語.txt"
# The UTF-8 list names the files from its own folder: every line is accepted there.
"$bench" save sha256 "$files" "$folder/utf8.txt" --type 3 | tail -n 1 | grep -q '^rows=6 seconds='
(cd "$folder" && sha256sum -c --strict --quiet utf8.txt)
# The Shift-JIS list: every line but the Japanese name's.
"$bench" save md5 "$files" "$folder/sjis.txt" --type 1 | tail -n 1 | grep -q '^rows=6 seconds='
failed=$(cd "$files" && md5sum -c --strict --quiet "$folder/sjis.txt" 2>/dev/null || true)
test "$(printf '%s\n' "$failed" | wc -l)" -eq 1
printf '%s\n' "$failed" | grep -q ': FAILED open or read$'
"$bench" save md5 "$files" "$folder/list.txt" --type 2 | tail -n 1 | grep -q '^rows=6 seconds='
head -c 1 "$folder/list.txt" | grep -q '"'
echo "list_bench save: ok"
