#!/usr/bin/env bash
# Smoke run of list_bench's save mode: the saved md5sum list is checked by md5sum -c.
set -euo pipefail
bench="$1/list_bench"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/files"
printf 'abc' > "$folder/files/a.txt"
printf 'hello' > "$folder/files/b.txt"

"$bench" save md5 "$folder/files" "$folder/files/list.md5" | tail -n 1 | grep -q '^rows=2 seconds='
(cd "$folder/files" && md5sum -c --quiet list.md5)
"$bench" save sha256 "$folder/files" "$folder/list.csv" | tail -n 1 | grep -q '^rows=3 seconds='
test "$(wc -l < "$folder/list.csv")" -eq 4
echo "list_bench save: ok"
