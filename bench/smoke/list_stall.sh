#!/usr/bin/env bash
# Smoke run of list_bench's stall mode on a small file, and of its refusal of a missing one.
set -euo pipefail
bench="$1/list_bench"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
head -c 1000000 /dev/zero > "$folder/zeros.bin"

for algo in md5 sha256 sha512; do
    "$bench" stall "$algo" "$folder/zeros.bin" | tail -n 1 \
        | grep -Eq '^seconds=[0-9.]+ longest_gap_ms=[0-9.]+$'
done
if "$bench" stall sha256 "$folder/missing" > /dev/null 2>&1; then
    echo "a missing file must fail" >&2
    exit 1
fi
echo "list_bench stall: ok"
