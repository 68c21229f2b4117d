#!/usr/bin/env bash
# Smoke run of list_bench's verify mode on a tiny tree: a good, a corrupted and a missing file in
# one list, a name outside Shift-JIS in another; the summary over both lists and the results file.
set -euo pipefail
bench="$1/list_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'abc' > "$work/a.txt"
printf 'hello' > "$work/b.txt"
printf 'gone' > "$work/c.txt"
printf 'korean' > "$work/한국어.txt"
(cd "$work" && sha256sum a.txt b.txt c.txt > SHA256SUMS && md5sum 한국어.txt > MD5SUMS)
printf 'changed' > "$work/b.txt"
rm "$work/c.txt"

output=$("$bench" verify "$work/MD5SUMS" "$work/SHA256SUMS" --results "$work/results.csv" --utf8 \
    2> /dev/null)
grep -qP "^ba7816bf[0-9a-f]{56}\t256\ta.txt\t$work/a.txt\tOK$" <<< "$output"
grep -qP "^2cf24dba[0-9a-f]{56}\t256\tb.txt\t\t不一致$" <<< "$output"
grep -qP "\t256\tc.txt\t\tファイルなし$" <<< "$output"
grep -qP "^[0-9a-f]{32}\t128\t한국어.txt\t$work/한국어.txt\tOK$" <<< "$output"
grep -q '^rows=4 ok=2 renamed=0 mismatch=1 notcomputed=0 missing=1 unreadable=0 seconds=' \
    <<< "$output"
tail -n 1 <<< "$output" | grep -q '^summary: 問題あり　比較 4 件: OK 2 '
grep -q "^\"[0-9a-f]*\",\"128\",\"한국어.txt\",\"$work/한국어.txt\",\"OK\",\"\"" "$work/results.csv"
# The results file: a name that a spreadsheet would run is written as text.
printf 'x' > "$work/=1+1"
(cd "$work" && sha256sum --binary =1+1 > FORMULA)
"$bench" verify "$work/FORMULA" --results "$work/formula.csv" > /dev/null 2>&1
grep -qF '"'"'"'=1+1",' "$work/formula.csv"
echo "list_bench verify: ok"
