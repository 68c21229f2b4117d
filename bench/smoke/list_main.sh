#!/usr/bin/env bash
# Smoke run of list_bench's add, run and memory modes on a tiny folder.
set -euo pipefail
bench="$1/list_bench"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/sub"
printf 'abc' > "$folder/a.txt"
printf '' > "$folder/sub/empty.txt"

"$bench" add "$folder" | tail -n 1 | grep -q '^rows=2 seconds='
for algo in md5 sha1 sha256 sha384 sha512; do
    "$bench" run "$algo" "$folder" | tail -n 1 | grep -q '^rows=2 seconds='
done
"$bench" memory 1000 | tail -n 1 | grep -q '^rows=1000 bytes_per_row='
echo "list_bench add/run/memory: ok"
