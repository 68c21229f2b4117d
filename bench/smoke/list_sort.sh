#!/usr/bin/env bash
# Smoke run of list_bench's sort mode on a tiny list: one line per column, the paths written out.
set -euo pipefail
bench="$1/list_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

output=$("$bench" sort 50 "$work/paths.txt" 2> /dev/null)
for column in 0 1 2 3 4; do
    grep -q "^column=$column seconds=" <<< "$output"
done
[[ $(wc -l < "$work/paths.txt") -eq 50 ]]
echo "list_bench sort: ok"
