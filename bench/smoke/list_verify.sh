#!/usr/bin/env bash
# Smoke run of list_bench's verify mode on a tiny tree: a good, a corrupted and a missing file.
set -euo pipefail
bench="$1/list_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'abc' > "$work/a.txt"
printf 'hello' > "$work/b.txt"
printf 'gone' > "$work/c.txt"
(cd "$work" && sha256sum a.txt b.txt c.txt > SHA256SUMS)
printf 'changed' > "$work/b.txt"
rm "$work/c.txt"

output=$("$bench" verify "$work/SHA256SUMS" 2> /dev/null)
grep -qP "^ba7816bf[0-9a-f]{56}\t256\t a.txt\t$work/a.txt\tOK$" <<< "$output"
grep -qP "^2cf24dba[0-9a-f]{56}\t256\t b.txt\t\t不一致$" <<< "$output"
grep -qP "\t256\t c.txt\t\tファイルなし$" <<< "$output"
tail -n 1 <<< "$output" \
    | grep -q '^rows=3 ok=1 renamed=0 mismatch=1 notcomputed=0 missing=1 unreadable=0 seconds='
# The results file: a name that a spreadsheet would run is written as text.
printf 'x' > "$work/=1+1"
(cd "$work" && sha256sum --binary =1+1 > FORMULA)
"$bench" verify "$work/FORMULA" --results "$work/results.csv" > /dev/null 2>&1
grep -qF '"'"'"'=1+1",' "$work/results.csv"
echo "list_bench verify: ok"
